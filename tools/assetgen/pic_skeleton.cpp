// The figure skeleton: joints from a pose's angles, feet on the ground, limbs that aim.
#include "tools/assetgen/pic.h"

#include <algorithm>
#include <cmath>

namespace {

// Turns a pose's angles into joint positions, working outward from the hip. A grounded figure is
// then shifted as a whole until its lowest part meets the floor, and last of all an arm or leg
// with a target is bent to reach it. That order matters: the target is fixed in the cell, so a
// shift made after aiming would pull the hand or foot off it. An angle of 180 less the lean points
// up the body, and index 0 is the back limb, 1 the front.
void solve_limb(Pt root, Pt target, float l1, float l2, int bend, Pt* joint, Pt* end)
{
    Pt d = {target.x - root.x, target.y - root.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Keeps the two bones and the reach a real triangle. With bones of 10 and 8, a target 30 away
    // is cut to 17.99 and one 1 away is raised to 2.01, so the end then lies on the target's line
    // but not on the target.
    float reach = std::min(l1 + l2 - 0.01f, std::max(std::fabs(l1 - l2) + 0.01f, len));
    float base = angle_of(d);
    // Law of cosines for the angle at the root: bones of 10 and 10 with a reach of 10 give c = 0.5
    // and alpha = 60. The sign of bend picks the side on which the joint sticks out.
    float c = (l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach);
    float alpha = std::acos(std::min(1.0f, std::max(-1.0f, c))) * 57.29578f;
    *joint = pt_add(root, pt_scale(dir_of(base + bend * alpha), l1));
    Pt tip = pt_add(root, pt_scale(dir_of(base), reach));
    *end = tip;
}

void place_foot(Skeleton& k, int i, float shin_deg, const Look& L, bool pointed)
{
    // A flat foot stands at a right angle to the shin; a pointed one nearly carries on its line.
    k.foot_deg[i] = pointed ? shin_deg + 20 : shin_deg + 90;
    k.toe[i] = pt_add(k.ankle[i], pt_scale(dir_of(k.foot_deg[i]), L.foot_len));
}

void place_leg(Skeleton& k, int i, float thigh_deg, float shin_deg, const Look& L, bool pointed)
{
    k.knee[i] = pt_add(k.hip_j[i], pt_scale(dir_of(thigh_deg), L.thigh));
    k.ankle[i] = pt_add(k.knee[i], pt_scale(dir_of(shin_deg), L.shin));
    place_foot(k, i, shin_deg, L, pointed);
}

void place_arm(Skeleton& k, int i, float upper_deg, float fore_deg, const Look& L)
{
    k.elbow[i] = pt_add(k.shoulder[i], pt_scale(dir_of(upper_deg), L.upper_arm));
    k.hand[i] = pt_add(k.elbow[i], pt_scale(dir_of(fore_deg), L.fore_arm));
}

void shift(Skeleton& k, float dx, float dy)
{
    // Joints are listed by hand here and below, so a new point in Skeleton must be added or it
    // stays behind. Angles need no change, since a shift turns nothing.
    Pt* all[] = {&k.hip, &k.neck, &k.head};
    for (Pt* p : all) *p = Pt{p->x + dx, p->y + dy};
    for (int i = 0; i < 2; i++) {
        Pt* side[] = {&k.shoulder[i], &k.elbow[i], &k.hand[i], &k.hip_j[i], &k.knee[i],
                      &k.ankle[i], &k.toe[i]};
        for (Pt* p : side) *p = Pt{p->x + dx, p->y + dy};
    }
}

}  // namespace

Skeleton pose_skeleton(const Look& L, const Pose& P)
{
    Skeleton k;
    float stand = L.thigh + L.shin + L.leg_r + 0.5f;
    // For a grounded pose this height is provisional: the shift further down cancels P.dy, which
    // therefore counts only in the air.
    k.hip = Pt{k_margin + 32.0f + P.dx, k_margin + 63.0f - stand + P.dy};
    k.lean = (float)P.lean;
    Pt up = dir_of(180.0f - P.lean);
    Pt back = Pt{up.y, -up.x};  // the up axis turned a quarter toward the back
    k.neck = pt_add(k.hip, pt_scale(up, L.torso_len));
    // A golem's shoulders sit low so that its head rises clear of them.
    Pt sh = pt_add(k.neck, pt_scale(up, L.body == bk_golem ? -4.5f : -1.5f));
    k.shoulder[0] = pt_add(sh, pt_scale(back, 1.5f));
    k.shoulder[1] = pt_add(sh, pt_scale(back, -0.5f));
    k.hip_j[0] = pt_add(k.hip, pt_scale(back, 1.2f));
    k.hip_j[1] = pt_add(k.hip, pt_scale(back, -1.2f));
    // Only 0.3 of the tilt moves the head, but all of it turns the head: lean 10 and tilt 20 place
    // it along 164 degrees with head_rot 30.
    float head_axis = 180.0f - (P.lean + P.tilt * 0.3f);
    k.head = pt_add(k.neck, pt_scale(dir_of(head_axis), L.head_r * 0.9f + 1.0f));
    k.head_rot = (float)(P.lean + P.tilt);
    place_arm(k, 0, (float)P.ba, (float)P.bf, L);
    place_arm(k, 1, (float)P.fa, (float)P.ff, L);
    place_leg(k, 0, (float)P.bt, (float)P.bs, L, (P.flags & pf_toe_b) != 0);
    place_leg(k, 1, (float)P.ft, (float)P.fs, L, (P.flags & pf_toe_f) != 0);

    if (!(P.flags & pf_air)) {
        // Grounded: whatever hangs lowest rests on the cell's bottom row.
        float low = std::max(k.head.y + L.head_r, k.hip.y + L.waist_w);
        low = std::max(low, k.neck.y + L.shoulder_w);
        for (int i = 0; i < 2; i++) {
            // An aimed limb is left out because its joints are about to be replaced, and their
            // place before aiming must not set the figure's height.
            bool aimed_leg = (P.reach == rc_front_leg && i == 1) || (P.reach == rc_back_leg && i == 0);
            if (!aimed_leg) {
                low = std::max(low, k.toe[i].y + L.leg_r * 0.85f);
                low = std::max(low, k.ankle[i].y + L.leg_r);
                low = std::max(low, k.knee[i].y + L.leg_r);
            }
            bool aimed_arm = P.reach == rc_both_arms || (P.reach == rc_front_arm && i == 1) ||
                             (P.reach == rc_back_arm && i == 0);
            if (!aimed_arm) {
                low = std::max(low, k.hand[i].y + L.hand_r);
                low = std::max(low, k.elbow[i].y + L.arm_r);
            }
        }
        // Works both ways: a lowest point at k_margin + 58.7 brings the figure down by 4, one at
        // k_margin + 64.7 lifts it by 2.
        shift(k, 0, k_margin + 62.7f - low);
    }

    Pt target = {k_margin + 32.0f + P.rx, k_margin + 32.0f + P.ry};
    switch (P.reach) {
    case rc_front_arm:
        solve_limb(k.shoulder[1], target, L.upper_arm, L.fore_arm, -1, &k.elbow[1], &k.hand[1]);
        break;
    case rc_back_arm:
        solve_limb(k.shoulder[0], target, L.upper_arm, L.fore_arm, -1, &k.elbow[0], &k.hand[0]);
        break;
    case rc_both_arms:
        // The hands are set 4 pixels apart in height and 1.5 across, so they do not cover each
        // other.
        solve_limb(k.shoulder[1], Pt{target.x, target.y - 1.5f}, L.upper_arm, L.fore_arm, -1,
                   &k.elbow[1], &k.hand[1]);
        solve_limb(k.shoulder[0], Pt{target.x - 1.5f, target.y + 2.5f}, L.upper_arm, L.fore_arm, -1,
                   &k.elbow[0], &k.hand[0]);
        break;
    case rc_front_leg:
    case rc_back_leg: {
        int i = P.reach == rc_front_leg ? 1 : 0;
        solve_limb(k.hip_j[i], target, L.thigh, L.shin, 1, &k.knee[i], &k.ankle[i]);
        // The ankle has moved, so the foot angle from place_leg is stale and is worked out again
        // from the new shin.
        float shin_deg = angle_of(Pt{k.ankle[i].x - k.knee[i].x, k.ankle[i].y - k.knee[i].y});
        place_foot(k, i, shin_deg, L, (P.flags & (i ? pf_toe_f : pf_toe_b)) != 0);
        break;
    }
    default:
        break;
    }
    return k;
}

Frame torso_frame(const Skeleton& k)
{
    Pt up = dir_of(180.0f - k.lean);
    return Frame{k.hip, up, Pt{up.y, -up.x}};
}
