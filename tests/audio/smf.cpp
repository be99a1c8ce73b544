// Standard MIDI file bytes for the tests and measurements.
#include "tests/audio/smf.h"

// id must hold at least four characters. The length goes highest byte first, so a 6-byte body
// gives 00 00 00 06.
std::string smf_chunk(const char* id, const std::string& body)
{
    std::string s(id, 4);
    for (int i = 3; i >= 0; i--) s += (char)(body.size() >> (8 * i));
    return s + body;
}

// smf_bytes keeps the low eight bits of each value, so only the high bytes need a shift: 480
// becomes 01 E0.
std::string smf_header(int format, int tracks, int division)
{
    return smf_chunk("MThd", smf_bytes({format >> 8, format, tracks >> 8, tracks, division >> 8,
                                        division}));
}

std::string smf_file(int format, int division, const std::vector<std::string>& tracks)
{
    std::string s = smf_header(format, (int)tracks.size(), division);
    for (const std::string& t : tracks) s += smf_chunk("MTrk", t);
    return s;
}

std::string smf_bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes) s += (char)b;
    return s;
}

std::string smf_vlq(uint32_t value)
{
    // Only the last byte has its top bit clear; higher groups of seven bits go in front: 480 gives
    // 83 60, and 0 a single 00.
    std::string s(1, (char)(value & 0x7F));
    while (value >>= 7) s.insert(s.begin(), (char)(0x80 | (value & 0x7F)));
    return s;
}
