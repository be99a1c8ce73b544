// The stage scripts against their plan: records, codes, speakers, Shift-JIS text, fit.
#include "story/story.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>

namespace {

const int32_t used_lines[3] = {36, 47, 84};

// The codes in front of each line's first text unit: "$", "e" and "f" are scene lines,
// "#" fades in, "b" turns to evening, a letter is the speaker's face ("" keeps the face).
const char* const plan[3][84] = {
    {"s", "n", "s", "n", "h", "s", "h", "s", "h", "", "s", "$", "#n", "a", "a", "a", "a", "n",
     "n", "a", "a", "a", "h", "h", "n", "h", "h", "h", "e", "h", "n", "s", "h", "s", "s", "f"},
    {"#", "h", "h", "h", "h", "$", "#h", "n", "h", "n", "k", "k", "h", "k", "h", "h", "h", "k",
     "h", "k", "k", "k", "k", "k", "h", "k", "h", "k", "h", "k", "h", "k", "k", "k", "k", "e",
     "#h", "h", "k", "h", "k", "#h", "h", "m", "h", "m", "f"},
    {"k", "k", "t", "k", "h", "m", "m", "m", "h", "m", "h", "h", "m", "h", "h", "m", "m", "m",
     "m", "m", "m", "m", "t", "t", "t", "h", "h", "h", "m", "t", "h", "k", "k", "t", "$", "e",
     "m", "k", "k", "k", "t", "t", "t", "$", "#m", "m", "h", "t", "t", "t", "t", "t", "t", "t",
     "t", "m", "h", "t", "t", "h", "t", "h", "t", "t", "t", "t", "t", "t", "t", "t", "$",
     "b#n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "n", "$", "f"},
};

const char* const codes = "#$@abefhkmnstw";
bool is_code(char c) { return c != 0 && std::strchr(codes, c) != nullptr; }

// The name each face belongs to; face 0 speaks as the unknown voice.
std::string name_of_face(int32_t face)
{
    switch (face) {
    case 0: return "？？？";
    case 1: return "ぴも";
    case 2: return "ずび";
    case 3: return "まるぼ";
    case 4: return "ごれん";
    case 7: return "くりお";
    case 13: return "あな";
    }
    return "";
}

int32_t face_of_code(char c)
{
    switch (c) {
    case 'n': return 0;
    case 'h': return 1;
    case 's': return 2;
    case 'k': return 3;
    case 't': return 4;
    case 'm': return 7;
    case 'a': return 13;
    }
    return -1;
}

// A line read unit by unit, the way the message window walks it.
struct ParsedLine {
    std::string lead;       // the codes before the first text unit
    std::string name;       // the units before the first "@" after the lead
    int32_t name_units = 0;
    int32_t breaks = 0;     // "@" after the name's
    int32_t late_codes = 0; // codes other than "@" after the first text unit
    int32_t bad_units = 0;  // units that are no Shift-JIS double-byte character
    int32_t rows = 0;       // rows holding text, the name's included
};

bool sjis_pair(unsigned char lead, unsigned char trail)
{
    bool l = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    bool t = (trail >= 0x40 && trail <= 0x7E) || (trail >= 0x80 && trail <= 0xFC);
    return l && t;
}

ParsedLine parse(const char* text)
{
    ParsedLine out;
    int32_t len = bounded_length(text);
    int32_t p = 0, dx = 0, row = 0, ats = 0;
    bool in_lead = true;
    while (p < len) {
        char c = text[p];
        if (is_code(c)) {
            if (in_lead) out.lead += c;
            else if (c == '@') ats++;
            else out.late_codes++;
            if (c == '@') {
                dx = 0;
                row++;
            }
            p += 1;
            continue;
        }
        in_lead = false;
        if (!sjis_pair((unsigned char)c, (unsigned char)text[p + 1])) out.bad_units++;
        if (ats == 0) {
            out.name.append(text + p, 2);
            out.name_units++;
        }
        out.rows = row + 1;
        dx += 13;
        if (dx >= 255) {
            dx = 0;
            row++;
        }
        p += 2;
    }
    out.breaks = ats > 0 ? ats - 1 : 0;
    return out;
}

bool scene_line(const std::string& lead) { return lead == "$" || lead == "e" || lead == "f"; }

TEST(StoryScript, EveryLineLiesInItsRecordAndTheUnusedOnesAreEmpty)
{
    for (int s = 0; s < 3; s++)
        for (int n = 0; n < 128; n++) {
            const char* rec = scenario[s][n];
            const void* nul = std::memchr(rec, 0, 255);
            ASSERT_NE(nul, nullptr) << "stage " << s << " line " << n;
            for (int i = (int)((const char*)nul - rec); i < 256; i++)
                ASSERT_EQ(rec[i], 0) << "stage " << s << " line " << n << " byte " << i;
            if (n < used_lines[s]) EXPECT_GT(bounded_length(rec), 0) << s << ":" << n;
            else EXPECT_EQ(rec[0], 0) << s << ":" << n;
        }
}

TEST(StoryScript, CodesStandWhereThePlanPutsThem)
{
    for (int s = 0; s < 3; s++)
        for (int n = 0; n < used_lines[s]; n++) {
            const char* rec = scenario[s][n];
            ParsedLine l = parse(rec);
            std::string where = "stage " + std::to_string(s) + " line " + std::to_string(n);
            EXPECT_EQ(l.lead, plan[s][n]) << where;
            EXPECT_EQ(l.late_codes, 0) << where;
            // A scene line is its code and one full-width space.
            if (scene_line(plan[s][n])) {
                EXPECT_STREQ(rec + 1, "\x81\x40") << where;
            }
        }
    EXPECT_EQ(bounded_length(scenario[1][10]), 18) << "its fall ends it after 40 frames";
}

TEST(StoryScript, SpeakersAreNamedForTheFaceShownBesideThem)
{
    for (int s = 0; s < 3; s++) {
        int32_t face = 0;  // every scene starts, and resumes after its fight, on face 0
        for (int n = 0; n < used_lines[s]; n++) {
            ParsedLine l = parse(scenario[s][n]);
            std::string where = "stage " + std::to_string(s) + " line " + std::to_string(n);
            if (l.lead == "e") face = 0;
            if (scene_line(l.lead)) continue;
            for (char c : l.lead)
                if (face_of_code(c) >= 0) face = face_of_code(c);
            EXPECT_GE(l.name_units, 2) << where;
            EXPECT_LE(l.name_units, 6) << where;
            EXPECT_EQ(l.name, name_of_face(face)) << where;
            EXPECT_LE(l.breaks, 1) << where;
        }
    }
}

TEST(StoryScript, TextIsFullWidthShiftJisAndFitsTheWindowsFourRows)
{
    for (int s = 0; s < 3; s++)
        for (int n = 0; n < used_lines[s]; n++) {
            ParsedLine l = parse(scenario[s][n]);
            std::string where = "stage " + std::to_string(s) + " line " + std::to_string(n);
            EXPECT_EQ(l.bad_units, 0) << where;
            EXPECT_GE(l.rows, 1) << where;
            EXPECT_LE(l.rows, 4) << where;
            EXPECT_LE(bounded_length(scenario[s][n]), 86) << where;
        }
}

TEST(StoryScript, TheParserCatchesWhatTheWindowWouldShowWrong)
{
    struct Case { const char* text; int rows; int bad; int late; };
    const Case cases[] = {
        {"hぴも@あいうえおかきくけこさしすせそたちつてとな", 3, 0, 0},  // 21st unit wraps
        {"hぴも@あいうえおかきくけこさしすせそたちつてと@あ", 4, 0, 0},  // empty third row
        {"hぴも@abc", 2, 1, 2},  // "a" and "b" act, "c" starts a half-width unit
    };
    for (const Case& c : cases) {
        ParsedLine l = parse(c.text);
        EXPECT_EQ(l.rows, c.rows) << c.text;
        EXPECT_EQ(l.bad_units, c.bad) << c.text;
        EXPECT_EQ(l.late_codes, c.late) << c.text;
    }
}

}  // namespace
