// Shared kit of the picture generator: canvas, primitives, figure rig and picture makers.
#pragma once
#include <cstdint>
#include <vector>

// ---- colours -------------------------------------------------------------------------
struct Rgba {
    uint8_t r, g, b, a;
};
constexpr Rgba rgb(int r, int g, int b) { return Rgba{(uint8_t)r, (uint8_t)g, (uint8_t)b, 255}; }
constexpr Rgba rgba(int r, int g, int b, int a)
{
    return Rgba{(uint8_t)r, (uint8_t)g, (uint8_t)b, (uint8_t)a};
}
// The game keys out both pure cyan and alpha 0, so clear pixels are both.
constexpr Rgba k_clear = {0, 255, 255, 0};
constexpr Rgba k_ink = {30, 20, 38, 255};
constexpr Rgba k_none = {0, 0, 0, 0};

Rgba darker(Rgba c, float k);   // k of 0.8 keeps 80 %, shifted a little toward violet
Rgba lighter(Rgba c, float k);  // k of 0.3 goes 30 % of the way to white
Rgba mix(Rgba a, Rgba b, float t);
Rgba with_alpha(Rgba c, int a);

// ---- canvas --------------------------------------------------------------------------
struct Canvas {
    int w = 0, h = 0;
    std::vector<Rgba> px;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // box of pixels written since the last clear
};
Canvas make_canvas(int w, int h);
void clear_canvas(Canvas& c);
void fill_canvas(Canvas& c, Rgba col);
Rgba get_px(const Canvas& c, int x, int y);
void put_px(Canvas& c, int x, int y, Rgba col);
void blend_px(Canvas& c, int x, int y, Rgba col);
inline bool is_solid(Rgba c) { return c.a != 0; }

struct Paint {
    Rgba base, dark, light;  // dark and light of alpha 0 leave the shape flat
};
Paint flat(Rgba c);
Paint shaded(Rgba c);
Paint glossy(Rgba c);
Paint dimmed(const Paint& p, float k);
// Parts on the far side of a figure sit a little in shadow.
constexpr float k_back_dim = 0.8f;
Paint part_paint(Rgba c, bool far);  // shaded, dimmed when far

struct Pt {
    float x, y;
};
Pt pt_add(Pt a, Pt b);
Pt pt_scale(Pt a, float k);
Pt lerp(Pt a, Pt b, float t);
Pt dir_of(float deg);             // 0 down, 90 forward (+x), 180 up, -90 back
float angle_of(Pt d);              // inverse of dir_of
Pt rotate_pt(Pt p, float deg);    // clockwise on screen for positive degrees

void fill_rect(Canvas& c, int x, int y, int w, int h, Rgba col);
void blend_rect(Canvas& c, int x, int y, int w, int h, Rgba col);
void fill_ellipse(Canvas& c, float cx, float cy, float rx, float ry, float rot, const Paint& p);
void fill_circle(Canvas& c, float cx, float cy, float r, const Paint& p);
void blend_ellipse(Canvas& c, float cx, float cy, float rx, float ry, Rgba col);
// A capsule that may taper: radius r0 at (x0, y0) to r1 at (x1, y1).
void fill_limb(Canvas& c, Pt a, float r0, Pt b, float r1, const Paint& p);
void fill_capsule(Canvas& c, Pt a, Pt b, float r, const Paint& p);
void fill_polygon(Canvas& c, const Pt* pts, int n, const Paint& p);
void blend_polygon(Canvas& c, const Pt* pts, int n, Rgba col);
void draw_line(Canvas& c, int x0, int y0, int x1, int y1, Rgba col);
void blend_line(Canvas& c, float x0, float y0, float x1, float y1, float r, Rgba col);
// Copies the layer's solid pixels onto dst, ringed by a one-pixel outline; where the ring
// falls on dst's own solid pixels it is softened toward their colour.
void stamp_layer(Canvas& dst, const Canvas& layer, int dx, int dy, Rgba ink);
// Stamps the layer in place with the usual ink and clears it for the next group of parts.
void stamp_and_clear(Canvas& dst, Canvas& layer);
void outline_canvas(Canvas& c, Rgba ink);
void blit_canvas(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);
void blit_mirrored(Canvas& dst, const Canvas& src, int sx, int sy, int w, int h, int dx, int dy);
void blend_canvas(Canvas& dst, const Canvas& src, int dx, int dy);

// ---- fixed-seed random numbers -------------------------------------------------------
struct Rng {
    uint32_t s;
};
uint32_t rng_next(Rng& r);
float rng_unit(Rng& r);              // [0, 1)
int rng_range(Rng& r, int lo, int hi);  // lo..hi inclusive

// ---- files ---------------------------------------------------------------------------
// Writes dir/name: RGBA, or RGB when opaque is set; 0, or -1 after printing what failed.
int write_png(const char* dir, const char* name, const Canvas& c, bool opaque);

// ---- humanoid figures ----------------------------------------------------------------
enum Expr {
    ex_normal, ex_blink, ex_talk, ex_happy, ex_laugh, ex_surprised, ex_fierce, ex_shout,
    ex_sad, ex_hurt, ex_ko, ex_smirk
};
enum HairStyle { hs_none, hs_bob, hs_short, hs_spiky, hs_braids, hs_ponytail, hs_long, hs_curly };
enum HatStyle {
    ht_none, ht_cap, ht_bandana, ht_hood, ht_helmet, ht_turban, ht_beret, ht_veil, ht_ninja
};
enum Garment { gm_trousers, gm_shorts, gm_skirt, gm_coat, gm_cloak, gm_robe, gm_dress };
enum BodyKind { bk_human, bk_golem };
enum Feature {
    ft_ribbon = 1, ft_scarf = 2, ft_glasses = 4, ft_domino = 8, ft_mouth_mask = 16,
    ft_belly = 32, ft_pack = 64, ft_mustache = 128, ft_stubble = 256, ft_armour = 512,
    ft_stripes = 1024, ft_apron = 2048, ft_feather = 4096, ft_plume = 8192, ft_lashes = 16384,
    ft_shadow_face = 32768, ft_sash = 65536, ft_lute = 131072, ft_book = 262144
};

struct Look {
    BodyKind body;
    // proportions, pixels at sprite scale
    float head_r, torso_len, shoulder_w, waist_w;
    float upper_arm, fore_arm, arm_r, hand_r;
    float thigh, shin, leg_r, foot_len;
    // colours; alpha 0 means "same as skin" for sleeve, fore and glove
    Rgba skin, hair, eye;
    Rgba top, trim, bottom;
    Rgba sleeve, fore, glove;
    Rgba legs, boots;
    Rgba hat, hat2, accent, accent2, scarf;
    HairStyle hair_style;
    HatStyle hat_style;
    Garment garment;
    int features;
    bool fighter;  // guard stance when idle
};
inline bool has(const Look& L, int f) { return (L.features & f) != 0; }

struct Pose {
    int dx, dy;      // body offset; a grounded pose keeps only dx
    int lean, tilt;  // torso lean and head nod, degrees, positive forward
    int ba, bf;      // back arm: upper and fore, world degrees (0 down, 90 forward)
    int fa, ff;      // front arm
    int bt, bs;      // back leg: thigh and shin
    int ft, fs;      // front leg
    int face;        // Expr
    int flags;       // PoseFlag bits
    int reach;       // Reach: which limb aims at (rx, ry), from the cell centre
    int rx, ry;
};
enum Reach { rc_none, rc_back_arm, rc_front_arm, rc_both_arms, rc_front_leg, rc_back_leg };
enum PoseFlag {
    pf_air = 1, pf_open_b = 2, pf_open_f = 4, pf_toe_f = 8, pf_toe_b = 16,
    fx_exclaim = 32, fx_sweat = 64, fx_sparkle = 128, fx_speed = 256, fx_aura = 512,
    fx_dust = 1024, fx_stars = 2048, fx_swoosh = 4096, fx_spin = 8192, fx_flurry = 16384,
    fx_wave = 32768, fx_anger = 65536, fx_knife = 131072, fx_dive = 262144,
    fx_fist_glow = 524288, fx_notes = 1048576, fx_lines_up = 2097152
};

// Where the drawn figure's joints ended up, in cell pixels.
struct Skeleton {
    Pt hip, neck, head;
    float head_rot, lean;
    Pt shoulder[2], elbow[2], hand[2];  // 0 back, 1 front
    Pt hip_j[2], knee[2], ankle[2], toe[2];
    float foot_deg[2];
};

// The torso's axes from the hip: `along` runs up the spine, `side` toward the back.
struct Frame {
    Pt hip, up, back;
    Pt at(float along, float side) const
    {
        return Pt{hip.x + up.x * along + back.x * side, hip.y + up.y * along + back.y * side};
    }
};
Frame torso_frame(const Skeleton& k);

// Cells are drawn on a work canvas of this size with this margin around the 64 x 64 cell.
constexpr int k_work = 96;
constexpr int k_margin = 16;

Skeleton pose_skeleton(const Look& look, const Pose& pose);
void draw_figure(Canvas& work, Canvas& layer, const Look& look, const Pose& pose);
void draw_golem(Canvas& work, Canvas& layer, const Look& look, const Pose& pose,
                const Skeleton& sk);
// The head at any scale: sprites use head_r, portraits a larger radius.
// part 0 draws what hangs behind the body (long hair, braids, veils), part 1 the head.
void draw_head(Canvas& c, Pt centre, float r, float rot, const Look& look, int face, int part);
void draw_face_details(Canvas& c, Pt centre, float r, float rot, const Look& look, int face);
void draw_fx_back(Canvas& work, const Look& look, const Pose& pose, const Skeleton& sk);
void draw_fx_front(Canvas& work, const Look& look, const Pose& pose, const Skeleton& sk);
void draw_exclaim(Canvas& c, int x, int y);
void draw_sparkle(Canvas& c, int x, int y, int size, Rgba col);

// ---- the cast and their cells --------------------------------------------------------
enum CastId {
    ca_unknown, ca_pimo, ca_zuvi, ca_marubo, ca_golen, ca_senpu, ca_dabine, ca_kurio,
    ca_orphet, ca_vanta, ca_quell, ca_bisette, ca_tolvaru, ca_ana, ca_robber, ca_robber2,
    ca_count
};
const Look& cast_look(int id);
const char* cast_sheet_file(int id);  // nullptr for the unknown speaker
// The pose of a cell: shared story and motion cells, then each fighter's moves.
Pose humanoid_cell_pose(int id, int cell);
Pose pimo_move_pose(int cell);
Pose robber_move_pose(int id, int cell);
Pose golen_cell_pose(int cell);

// Marubo, the ball creature, has its own rig.
struct BallPose {
    int dx, dy;     // body centre offset from the standing position
    int squash;     // height in percent of width (100 round)
    int roll;       // degrees the face has turned forward around the body
    int curl;       // 1 when rolled up into a plain ball, limbs tucked away
    int face;       // Expr
    int mouth;      // BallMouth
    int feet;       // BallFeet
    int arms;       // BallArms
    int flags;      // PoseFlag fx bits, pf_air
};
enum BallMouth { bm_smile, bm_open, bm_bite, bm_o, bm_frown, bm_grin, bm_puff };
enum BallFeet { bf_stand, bf_step_a, bf_step_b, bf_tuck, bf_up, bf_kneel };
enum BallArms { ba_down, ba_up, ba_forward, ba_out, ba_back, ba_cheer };
BallPose marubo_cell_pose(int cell);
void draw_marubo(Canvas& work, Canvas& layer, const BallPose& pose);
void draw_marubo_body(Canvas& c, Pt centre, float rx, float ry, float roll, int face, int mouth,
                      bool curled);

// ---- makers (each returns 0, or -1 after printing what failed) -----------------------
int make_sheets(const char* img_dir);
int make_faces(const char* img_dir);
int make_ui(const char* img_dir);
int make_effects(const char* img_dir);
int make_backdrops(const char* img_dir);
int make_title(const char* img_dir);

// ---- scenery: backdrops repeat every 320 pixels, so everything wraps ----------------
constexpr int k_screen_w = 320, k_screen_h = 240;
struct Wave {
    float amp;
    int cycles;  // whole cycles across the screen keep the seam invisible
    float phase;
};
float wave_height(float x, const Wave* w, int n);
// Fills from the wave line (base + waves) down to y_end, with a lighter top rim.
void fill_waves(Canvas& c, float base, const Wave* w, int n, int y_end, Rgba col, Rgba rim);
void dither_gradient(Canvas& c, int y0, int y1, const Rgba* stops, int n);
void wrap_ellipse(Canvas& c, float cx, float cy, float rx, float ry, const Paint& p);
void wrap_rect(Canvas& c, int x, int y, int w, int h, Rgba col);
void wrap_polygon(Canvas& c, const Pt* pts, int n, const Paint& p);
void wrap_blend_polygon(Canvas& c, const Pt* pts, int n, Rgba col);
void wrap_px(Canvas& c, int x, int y, Rgba col);
void draw_cloud(Canvas& c, float x, float y, float w, Rgba col);
void draw_round_tree(Canvas& c, float x, float ground, float size, Rgba leaf, Rgba trunk);
void draw_village(Canvas& c);
void draw_meadow(Canvas& c);
void draw_pass(Canvas& c, bool evening);

// Shared by the title art and the portraits.
Canvas render_sheet_cell(int id, int cell);  // one 64 x 64 cell
void draw_backdrop(Canvas& c, int which);  // 0..2 stages, 3 the evening pass
