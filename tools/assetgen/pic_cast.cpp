// The cast: each character's proportions, colours and features, and their sheet files.
#include "tools/assetgen/pic.h"

namespace {

// Builds the table of character looks, holding measures, colours and feature flags, and maps each
// id to a sheet file name. make_look starts from base_look, a plain human in trousers, and its
// switch overrides only what differs, so a change to the base reaches the characters that do not
// set that field themselves. cast_look fills the whole table on its first call and from then on
// only reads it. Both public functions check the id's range but answer a bad one differently:
// cast_look falls back to ca_pimo, cast_sheet_file returns null.
void size_body(Look& L, float head, float torso, float shoulder, float waist)
{
    L.head_r = head;
    L.torso_len = torso;
    L.shoulder_w = shoulder;
    L.waist_w = waist;
}

// Sets the whole arm group at once, so a case that wants to change one measure must restate the
// other three. The body and leg helpers work the same way.
void size_arms(Look& L, float upper, float fore, float r, float hand)
{
    L.upper_arm = upper;
    L.fore_arm = fore;
    L.arm_r = r;
    L.hand_r = hand;
}

void size_legs(Look& L, float thigh, float shin, float r, float foot)
{
    L.thigh = thigh;
    L.shin = shin;
    L.leg_r = r;
    L.foot_len = foot;
}

Look base_look()
{
    // The empty braces initialise every field, so whatever neither this function nor a case sets
    // still has a defined value, with no feature flags and fighter off.
    Look L{};
    L.body = bk_human;
    size_body(L, 7, 12.5f, 4, 3.4f);
    size_arms(L, 7, 6.8f, 1.9f, 2.1f);
    size_legs(L, 8.5f, 8.5f, 2.1f, 3.3f);
    // Skin and eye colour have defaults because several cases, such as ca_senpu and ca_vanta,
    // leave them alone. Hair and clothes colours have none, so a new case must supply those it
    // needs.
    L.skin = rgb(246, 208, 176);
    L.eye = rgb(50, 40, 60);
    L.hair_style = hs_short;
    L.hat_style = ht_none;
    L.garment = gm_trousers;
    return L;
}

// Returns a finished look by value. Cases run after the base is in place, and a size helper that
// is not called leaves the base measures standing.
Look make_look(int id)
{
    Look L = base_look();
    switch (id) {
    // ca_unknown shares this case to get the same measures and garment, and is recoloured at the
    // end of it.
    case ca_unknown:
    case ca_pimo:
        size_body(L, 7.5f, 11, 4.2f, 3.6f);
        size_arms(L, 7, 6.5f, 1.9f, 2.3f);
        size_legs(L, 7, 7, 2.2f, 3.2f);
        L.skin = rgb(255, 216, 186);
        L.hair = rgb(246, 124, 174);
        L.eye = rgb(120, 40, 80);
        L.top = rgb(250, 248, 240);
        L.trim = rgb(226, 40, 60);
        L.bottom = rgb(214, 36, 56);
        // Reads top, so it must stay below the line that sets top. The chained assignments from
        // L.top and L.bottom in ca_zuvi depend on order in the same way.
        L.sleeve = L.top;
        L.glove = rgb(226, 40, 60);
        L.boots = rgb(214, 36, 56);
        L.accent = rgb(236, 30, 66);
        L.accent2 = rgb(255, 255, 255);
        L.scarf = rgb(255, 196, 48);
        L.hair_style = hs_bob;
        // The human cases in gm_shorts or gm_dress leave legs unset, while those in longer
        // garments give it a colour. Changing a garment therefore means revisiting legs too.
        L.garment = gm_shorts;
        // Features are bits joined with or in a single field. The assignment replaces the whole
        // set, so every wanted flag has to be listed here.
        L.features = ft_ribbon | ft_scarf | ft_lashes;
        L.fighter = true;
        // Turns the finished look into a one-colour silhouette, so it has to come after the
        // colours above. Features are cleared so that no ribbon, scarf or lashes remain, while the
        // fighter flag set just before stays on for both ids.
        if (id == ca_unknown) {
            Rgba dark = rgb(40, 34, 56);
            L.skin = L.hair = L.top = L.bottom = L.sleeve = L.glove = L.boots = L.accent = dark;
            L.scarf = L.trim = L.eye = dark;
            L.features = 0;
            L.hair_style = hs_short;
        }
        break;
    case ca_zuvi:
        size_body(L, 7, 14, 4.2f, 3.4f);
        size_arms(L, 8, 7.5f, 1.8f, 2.1f);
        size_legs(L, 9.5f, 9.5f, 2.1f, 3.5f);
        L.skin = rgb(240, 196, 160);
        L.hair = rgb(120, 74, 40);
        L.top = rgb(62, 150, 76);
        L.trim = rgb(240, 200, 80);
        L.bottom = rgb(132, 98, 62);
        L.sleeve = L.fore = L.top;
        L.legs = L.bottom;
        L.boots = rgb(90, 58, 40);
        L.hat = rgb(44, 96, 214);
        L.hat2 = rgb(250, 250, 244);
        L.hair_style = hs_spiky;
        L.hat_style = ht_cap;
        break;
    case ca_golen:
        // The only case that changes the body kind. Its measures are far from the base, with a
        // torso of 21 against 12.5 and hands of 5.6 against 2.1, while hair style and garment stay
        // at the base values.
        L.body = bk_golem;
        size_body(L, 7, 21, 11, 8.5f);
        size_arms(L, 10, 10, 3.6f, 5.6f);
        size_legs(L, 9, 8.5f, 4.2f, 4);
        L.skin = rgb(170, 156, 134);
        L.hair = rgb(112, 104, 92);
        L.eye = rgb(255, 196, 60);
        L.top = rgb(146, 130, 108);
        L.trim = rgb(98, 156, 72);
        L.bottom = rgb(116, 106, 94);
        L.accent = rgb(255, 196, 60);
        L.accent2 = rgb(92, 84, 76);
        break;
    case ca_senpu:
        // One assignment dyes the whole suit, hat included. No size helper is called in this case,
        // so the figure has exactly the base proportions.
        L.top = L.bottom = L.sleeve = L.fore = L.legs = L.hat = rgb(48, 56, 104);
        L.glove = rgb(34, 40, 76);
        L.boots = rgb(30, 30, 44);
        L.hat2 = rgb(34, 40, 76);
        L.trim = L.accent = L.scarf = rgb(214, 40, 50);
        // Hair colour is left unset here, as in ca_vanta and ca_tolvaru; all three choose hs_none,
        // so giving one of them a hair style means adding a colour as well.
        L.hair_style = hs_none;
        L.hat_style = ht_ninja;
        L.features = ft_scarf | ft_sash;
        L.fighter = true;
        break;
    case ca_dabine:
        // Shoulder and waist are both 5, so the trunk does not narrow towards the hips as it does
        // in the base, where they are 4 and 3.4.
        size_body(L, 7.5f, 12, 5, 5);
        size_arms(L, 6.5f, 6.5f, 2.2f, 2.3f);
        size_legs(L, 7, 7, 2.5f, 3.5f);
        L.skin = rgb(226, 170, 120);
        L.hair = rgb(64, 42, 30);
        L.top = rgb(60, 130, 70);
        L.trim = rgb(240, 220, 150);
        L.bottom = L.legs = rgb(150, 92, 52);
        L.sleeve = L.fore = rgb(245, 238, 218);
        L.boots = rgb(100, 60, 30);
        L.hat = rgb(236, 150, 50);
        L.hat2 = rgb(196, 98, 30);
        L.accent = rgb(220, 40, 80);
        L.accent2 = rgb(150, 100, 60);
        L.hat_style = ht_turban;
        L.features = ft_belly | ft_pack | ft_mustache;
        break;
    case ca_kurio:
        size_body(L, 7, 13, 4, 3.5f);
        size_arms(L, 7.5f, 7, 1.9f, 2.1f);
        size_legs(L, 9, 9, 2.1f, 3.4f);
        L.hair = rgb(82, 58, 46);
        L.eye = rgb(40, 50, 96);
        L.top = L.sleeve = L.fore = rgb(52, 78, 152);
        L.trim = rgb(238, 202, 90);
        L.bottom = L.legs = rgb(62, 52, 64);
        L.boots = rgb(112, 72, 40);
        L.garment = gm_coat;
        L.features = ft_glasses;
        break;
    // Keeps the base proportions, like ca_senpu, but brings its own skin, eyes and hair.
    case ca_orphet:
        L.skin = rgb(250, 214, 186);
        L.hair = rgb(244, 206, 100);
        L.eye = rgb(50, 110, 90);
        L.top = L.sleeve = L.fore = rgb(40, 150, 150);
        L.trim = rgb(240, 220, 120);
        L.bottom = L.legs = rgb(160, 60, 82);
        L.boots = rgb(110, 70, 40);
        L.hat = L.hat2 = rgb(176, 40, 92);
        L.accent2 = rgb(255, 250, 240);
        L.hair_style = hs_curly;
        L.hat_style = ht_beret;
        L.features = ft_feather | ft_lute;
        break;
    case ca_vanta:
        size_body(L, 7, 13, 5, 4);
        size_arms(L, 7.5f, 7, 2.3f, 2.4f);
        size_legs(L, 8.5f, 8.5f, 2.5f, 3.6f);
        L.top = rgb(40, 62, 172);
        L.trim = rgb(240, 210, 90);
        L.bottom = L.sleeve = L.fore = L.legs = rgb(172, 178, 194);
        L.glove = L.boots = rgb(124, 130, 146);
        L.hat = rgb(186, 192, 206);
        L.hat2 = rgb(232, 200, 80);
        L.accent = rgb(222, 40, 52);
        L.accent2 = rgb(204, 210, 224);
        L.hair_style = hs_none;
        L.hat_style = ht_helmet;
        L.features = ft_armour | ft_plume;
        L.fighter = true;
        break;
    case ca_quell:
        // Only the arms are resized, and slightly: the forearm goes from 6.8 to 6.5 and the hand
        // from 2.1 to 2. Body and legs stay as in the base.
        size_arms(L, 7, 6.5f, 1.8f, 2);
        L.skin = rgb(252, 222, 200);
        L.hair = rgb(204, 196, 240);
        L.eye = rgb(90, 80, 170);
        L.top = L.bottom = L.sleeve = L.fore = L.legs = rgb(246, 246, 250);
        L.trim = rgb(70, 110, 204);
        L.boots = rgb(200, 178, 128);
        L.hat = rgb(250, 250, 252);
        L.hat2 = rgb(70, 110, 204);
        L.accent = rgb(232, 190, 70);
        L.hair_style = hs_bob;
        L.hat_style = ht_veil;
        L.garment = gm_robe;
        L.features = ft_lashes;
        break;
    case ca_bisette:
        size_body(L, 7.2f, 11.5f, 3.8f, 3.3f);
        size_arms(L, 6.8f, 6.3f, 1.8f, 2.1f);
        size_legs(L, 8, 8, 2, 3.2f);
        L.hair = rgb(150, 84, 190);
        L.eye = rgb(70, 40, 110);
        L.top = L.sleeve = rgb(70, 70, 86);
        L.trim = rgb(240, 140, 40);
        L.bottom = rgb(132, 86, 50);
        L.glove = rgb(104, 72, 50);
        L.boots = rgb(92, 60, 40);
        L.accent = L.scarf = rgb(240, 140, 40);
        L.hair_style = hs_ponytail;
        L.garment = gm_shorts;
        L.features = ft_scarf | ft_lashes;
        L.fighter = true;
        break;
    case ca_tolvaru:
        // Height comes from the torso and legs: thigh and shin are 10 each against 8.5 in the
        // base, and the torso is 16 against 12.5.
        size_body(L, 7, 16, 4.6f, 3.6f);
        size_arms(L, 8.5f, 8, 2.1f, 2.2f);
        size_legs(L, 10, 10, 2.2f, 3.5f);
        L.top = L.sleeve = L.fore = L.hat = rgb(78, 56, 112);
        L.hat2 = rgb(58, 40, 88);
        L.trim = rgb(170, 40, 64);
        L.bottom = L.legs = rgb(52, 42, 64);
        L.glove = rgb(200, 176, 160);
        L.boots = rgb(40, 34, 46);
        L.hair_style = hs_none;
        L.hat_style = ht_hood;
        L.garment = gm_cloak;
        L.features = ft_shadow_face;
        break;
    case ca_ana:
        size_body(L, 7.3f, 11.5f, 3.8f, 3.3f);
        size_arms(L, 6.5f, 6, 1.8f, 2);
        size_legs(L, 7.5f, 7.5f, 2, 3);
        L.skin = rgb(252, 218, 190);
        L.hair = rgb(176, 92, 44);
        L.eye = rgb(80, 56, 40);
        L.top = L.bottom = L.sleeve = rgb(90, 130, 204);
        L.trim = rgb(252, 250, 240);
        L.boots = rgb(130, 80, 44);
        L.accent = rgb(232, 60, 72);
        L.hair_style = hs_braids;
        L.garment = gm_dress;
        L.features = ft_apron | ft_lashes;
        break;
    case ca_robber:
        size_body(L, 8, 13.5f, 6, 5);
        size_arms(L, 7.5f, 7, 2.8f, 3);
        size_legs(L, 8, 8, 2.8f, 3.8f);
        L.skin = rgb(226, 168, 126);
        L.hair = rgb(52, 38, 30);
        L.eye = rgb(40, 24, 24);
        L.top = rgb(214, 216, 224);
        // Sleeves take the trim colour rather than that of the top, so the two must be changed
        // together to keep them matching.
        L.trim = L.sleeve = rgb(62, 72, 126);
        L.glove = rgb(126, 84, 52);
        L.bottom = L.legs = rgb(112, 82, 58);
        L.boots = rgb(60, 44, 36);
        L.hat = rgb(184, 40, 46);
        L.hat2 = rgb(250, 240, 230);
        L.accent2 = rgb(32, 30, 40);
        L.hat_style = ht_bandana;
        L.features = ft_domino | ft_stripes | ft_stubble | ft_belly;
        L.fighter = true;
        break;
    case ca_robber2:
        size_body(L, 7, 13, 3.8f, 3.1f);
        size_arms(L, 7.5f, 7.5f, 1.7f, 2);
        size_legs(L, 9, 9, 1.9f, 3.4f);
        L.skin = rgb(236, 196, 164);
        L.hair = rgb(44, 44, 44);
        L.eye = rgb(40, 20, 20);
        L.top = rgb(92, 64, 122);
        L.trim = rgb(204, 180, 120);
        L.bottom = L.legs = rgb(84, 88, 94);
        L.sleeve = L.fore = rgb(150, 136, 112);
        L.glove = rgb(62, 50, 50);
        L.boots = rgb(50, 44, 40);
        // The same green is written out for hat, hat2 and accent2, so recolouring the cloth means
        // editing all three lines.
        L.hat = rgb(82, 112, 72);
        L.hat2 = rgb(82, 112, 72);
        L.accent2 = rgb(82, 112, 72);
        L.hat_style = ht_bandana;
        L.features = ft_mouth_mask | ft_sash;
        L.fighter = true;
        break;
    // An id without a case keeps the base look, with its hair and clothes colours unset.
    default:
        break;
    }
    return L;
}

Look g_looks[ca_count];
bool g_looks_ready = false;

}  // namespace

// The reference points into a table that lasts for the whole run, so callers may keep it.
const Look& cast_look(int id)
{
    if (!g_looks_ready) {
        // Every look is built at once, so a later lookup is a plain array read.
        for (int i = 0; i < ca_count; i++) g_looks[i] = make_look(i);
        g_looks_ready = true;
    }
    // The whole range test is the condition here, so -1 and ca_count both give ca_pimo.
    return g_looks[id >= 0 && id < ca_count ? id : ca_pimo];
}

const char* cast_sheet_file(int id)
{
    // The position in the list is the id, so the names must follow the order of the ids. A missing
    // name at the end would compile and leave a null entry.
    static const char* const files[ca_count] = {
        nullptr,        "01pimo.png",  "02zuvi.png",  "03marubo.png",   "04golen.png",
        "05senpu.png",  "06dabine.png", "07kurio.png", "08orphet.png",   "09vanta.png",
        "10quell.png",  "11bisette.png", "12tolvaru.png", "ana.png",      "teki.png",
        "teki2.png"};
    return id >= 0 && id < ca_count ? files[id] : nullptr;
}
