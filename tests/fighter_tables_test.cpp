// The fighter tables as the design lists them, and the overlap test of every hit.
#include "data/tables.h"
#include "action/action.h"

#include <gtest/gtest.h>
#include <cstring>
#include <sstream>

namespace {

// id, kind, power, active, hit-stop, re-hit, hold, knock vx, knock vy, dx, dy, size,
// hit sound, swing sound, invulnerable, launch
const char* const heroine_rows[11] = {
    "28 0 1 1 4 0 0 0.5 0.9 16 8 16 2 5 0 0",
    "32 0 2 1 8 0 0 1.0 1.0 16 8 20 3 6 0 0",
    "36 1 3 1 12 0 0 1.0 1.0 16 8 32 4 7 0 1",
    "40 1 4 1 12 0 0 3.0 1.0 4 -4 32 4 7 0 1",
    "44 0 2 0 8 0 1 1.2 1.0 4 12 32 3 6 0 1",
    "48 0 2 1 8 0 0 0.9 1.0 8 0 32 3 6 0 0",
    "56 0 2 1 12 0 1 0.9 -2.5 0 10 32 4 7 0 0",
    "60 0 0 0 8 2 0 1.5 1.2 -8 0 32 2 -1 1 1",
    "64 2 5 1 12 0 1 5.0 0.9 10 10 48 4 7 1 1",
    "68 3 1 0 8 2 0 1.0 1.5 0 2 40 4 7 1 1",
    "72 4 5 1 12 0 1 0.9 -1.5 0 18 40 4 7 1 1",
};

// type, id, kind, power, active, hold, speed, dx, dy, size, invulnerable, launch
const char* const enemy_rows[20] = {
    "0 32 0 1 1 0 2.0 4 0 32 0 0",   "0 36 1 2 1 0 2.0 16 0 32 0 1",
    "0 60 1 3 1 0 2.0 16 -4 32 1 1", "0 64 0 0 0 0 0.0 0 0 0 0 0",
    "0 68 0 4 1 0 1.0 0 0 40 1 1",   "1 32 0 1 1 0 2.0 4 0 32 0 0",
    "1 36 0 2 1 0 2.0 16 6 32 0 1",  "1 60 4 3 1 0 1.0 30 0 8 1 1",
    "1 64 0 0 0 0 0.0 0 0 0 0 0",    "1 68 0 4 1 0 1.0 0 0 40 1 1",
    "2 32 1 1 1 0 1.0 12 0 24 0 0",  "2 36 2 2 1 1 1.0 16 16 24 0 1",
    "2 60 4 2 1 0 1.0 16 10 8 0 1",  "2 64 2 2 2 1 1.5 12 0 24 1 0",
    "2 68 2 2 2 0 1.5 12 0 24 1 0",  "3 32 1 1 2 0 2.0 20 10 36 1 0",
    "3 36 2 2 2 1 2.0 32 10 40 1 1", "3 60 0 0 1 0 1.0 0 0 40 1 1",
    "3 64 2 3 1 0 0.0 32 10 48 1 1", "3 68 3 4 0 0 1.0 0 0 40 1 1",
};

// Reads each text row into numbers and compares them with the matching record of all four player
// characters. The extraction order must follow the column list above the rows; one column out of
// place shifts every value after it.
TEST(FighterTables, HeroineMovesMatchTheListAndTheOtherCharactersRepeatThem)
{
    for (int row = 0; row < 11; row++) {
        std::istringstream in(heroine_rows[row]);
        int id, kind, power, active, hitstop, rehit, hold, dx, dy, size, hit, swing, inv, launch;
        float vx, vy;
        in >> id >> kind >> power >> active >> hitstop >> rehit >> hold >> vx >> vy >> dx >> dy >>
            size >> hit >> swing >> inv >> launch;
        // The id is not compared with the record. It only names the move in a failure message.
        SCOPED_TRACE(id);
        for (int c = 0; c < 4; c++) {
            // player_moves is one flat array, eleven moves per character: character 2, row 3 is
            // record 2 * 11 + 3 = 25. Reordering the rows or adding a move breaks this index for
            // every later character.
            const MoveRecord& m = player_moves[c * 11 + row];
            EXPECT_EQ(m.type, kind);
            EXPECT_EQ(m.power, power);
            EXPECT_EQ(m.active_cell, active);
            EXPECT_EQ(m.hitstop, hitstop);
            EXPECT_EQ(m.rehit_interval, rehit);
            EXPECT_EQ(m.hold, hold);
            EXPECT_FLOAT_EQ(m.knock_vx, vx);
            EXPECT_FLOAT_EQ(m.knock_vy, vy);
            EXPECT_EQ(m.box_dx, dx);
            EXPECT_EQ(m.box_dy, dy);
            EXPECT_EQ(m.box_size, size);
            EXPECT_EQ(m.hit_sound, hit);
            EXPECT_EQ(m.swing_sound, swing);
            EXPECT_EQ(m.invulnerable, inv);
            EXPECT_EQ(m.launch, launch);
        }
    }
}

// Works like the heroine's check, but with five moves for each of four enemy types, and each row
// names its own type.
TEST(FighterTables, EnemyMovesMatchTheList)
{
    const int ids[5] = {32, 36, 60, 64, 68};
    for (int i = 0; i < 20; i++) {
        std::istringstream in(enemy_rows[i]);
        int type, id, kind, power, active, hold, dx, dy, size, inv, launch;
        float speed;
        in >> type >> id >> kind >> power >> active >> hold >> speed >> dx >> dy >> size >> inv >>
            launch;
        SCOPED_TRACE(enemy_rows[i]);
        // Guards the text list itself: the position within a group of five picks the record, so a
        // row out of order must stop the test before it is compared with the wrong move. Row 17
        // has 17 % 5 = 2, hence id 60, and goes to record 3 * 5 + 2 = 17.
        ASSERT_EQ(ids[i % 5], id);
        const MoveRecord& m = enemy_moves[type * 5 + i % 5];
        EXPECT_EQ(m.type, kind);
        EXPECT_EQ(m.power, power);
        EXPECT_EQ(m.active_cell, active);
        EXPECT_EQ(m.hold, hold);
        // The speed column is held in knock_vx, the field that carries the knock-back in the
        // heroine's rows.
        EXPECT_FLOAT_EQ(m.knock_vx, speed);
        EXPECT_EQ(m.box_dx, dx);
        EXPECT_EQ(m.box_dy, dy);
        EXPECT_EQ(m.box_size, size);
        EXPECT_EQ(m.invulnerable, inv);
        EXPECT_EQ(m.launch, launch);
    }
}

// Rows 0 to 3 are the player characters and rows 4 to 7 the enemy types 0 to 3. One name appears
// in both halves with different speeds, so a row has to be found by its index and not by its name.
TEST(FighterTables, Characters)
{
    struct Row { const char* name; int hp, str; float spd; };
    const Row rows[8] = {
        {"ぴも", 100, 3, 2.0f}, {"ずび", 100, 2, 3.0f}, {"まるぼ", 100, 2, 5.0f},
        {"ごれん\t", 100, 5, 5.0f}, {"ごうとう", 200, 4, 1.0f}, {"ごうとう2", 100, 3, 0.5f},
        {"まるぼ", 100, 2, 1.5f}, {"ごれん", 800, 4, 5.0f},
    };
    for (int i = 0; i < 8; i++) {
        // Compares byte by byte, so the tab at the end of row 3's name counts, and this file must
        // be compiled to the same character encoding as the table.
        EXPECT_STREQ(character_table[i].name, rows[i].name) << i;
        EXPECT_EQ(character_table[i].hp, rows[i].hp) << i;
        EXPECT_EQ(character_table[i].str, rows[i].str) << i;
        EXPECT_FLOAT_EQ(character_table[i].spd, rows[i].spd) << i;
    }
    // Shift-JIS bytes: "ぴも" is two double-byte characters.
    EXPECT_EQ(std::strlen(character_table[0].name), 4u);
}

// Sets the edges and leaves centre and size at 0, so the overlap results below can depend on the
// edges alone.
HitBox box(int l, int t, int r, int b) { return HitBox{l, t, r, b, 0, 0, 0}; }

// Boxes that merely touch do not overlap. For the first pair 10 < 10 fails; moving the second
// box's left edge to 9 gives 9 < 10 and a hit.
TEST(HitBoxes, StrictOverlapEitherWayRound)
{
    struct Case { HitBox a, b; bool overlap; };
    const Case cases[] = {
        {box(0, 0, 10, 10), box(10, 0, 20, 10), false},  // share the edge x = 10
        {box(0, 0, 10, 10), box(9, 0, 20, 10), true},    // one pixel more
        {box(0, 0, 10, 10), box(0, 10, 10, 20), false},
        {box(0, 0, 10, 10), box(0, 9, 10, 20), true},
        {box(0, 0, 10, 10), box(2, 2, 3, 3), true},      // inside
        {box(5, 5, 5, 5), box(0, 0, 10, 10), true},      // a point strictly inside
        {box(10, 5, 10, 5), box(0, 0, 10, 10), false},   // a point on the edge
        {box(0, 0, 10, 10), box(-5, -5, -1, -1), false},
    };
    // Both orders matter: a test that looked only for corners of one box inside the other would
    // find the enclosed box one way round and miss it the other way.
    for (const Case& c : cases) {
        EXPECT_EQ(boxes_overlap(c.a, c.b), c.overlap);
        EXPECT_EQ(boxes_overlap(c.b, c.a), c.overlap);
    }
}

TEST(HitBoxes, FighterAndProjectileEdgeRules)
{
    // The first four values are the edges to be filled in, the last three the centre x, centre y
    // and size. Half of 40 on either side of 100 gives 80 and 120.
    HitBox f{0, 0, 0, 0, 100, 50, 40};
    set_fighter_box_edges(&f);
    EXPECT_EQ(f.left, 80);
    EXPECT_EQ(f.right, 120);
    EXPECT_EQ(f.top, 30);
    EXPECT_EQ(f.bottom, 70);
    HitBox p{0, 0, 0, 0, 100, 50, 8};
    set_projectile_box_edges(&p);
    EXPECT_EQ(p.left, 96);
    EXPECT_EQ(p.right, 104);
    EXPECT_EQ(p.top, 46);
    EXPECT_EQ(p.bottom, 54);
    // An odd size: the fighter box is one short, the projectile box exact.
    HitBox odd_f{0, 0, 0, 0, 0, 0, 7}, odd_p = odd_f;
    // Halving 7 as an integer gives 3 on each side, which makes the fighter box 6 wide. The two
    // edge functions are therefore not interchangeable for odd sizes.
    set_fighter_box_edges(&odd_f);
    set_projectile_box_edges(&odd_p);
    EXPECT_EQ(odd_f.right - odd_f.left, 6);
    EXPECT_EQ(odd_p.right - odd_p.left, 7);
    // Size 0 is a point at the centre.
    HitBox point{0, 0, 0, 0, 33, 44, 0};
    // Size 0 does not switch a box off: as the overlap cases show, a point strictly inside another
    // box still hits. The enemy list has such moves, for example id 64 of types 0 and 1.
    set_fighter_box_edges(&point);
    EXPECT_EQ(point.left, 33);
    EXPECT_EQ(point.right, 33);
}

}  // namespace
