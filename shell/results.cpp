// The results screen: the stage's total, its rank, and the way on to the next stage.
#include "shell/shell.h"
#include "action/action.h"
#include "platform/graphics.h"
#include "platform/text.h"

// Turns score, health and gauge into a total and a rank, worked out and drawn again each frame.
// The rank is kept by stage for the ending to read. A confirm press leads to the next story, or to
// the ending after the third stage.
int32_t g_stage_rank[3] = {-1, -1, -1};

int32_t rank_for_total(int32_t total)
{
    if (total >= 200000) return 4;
    if (total >= 150000) return 3;
    if (total >= 100000) return 2;
    if (total >= 50000) return 1;
    return 0;
}

void results_state()
{
    // 30 health, 50 gauge and a score of 60000 make 30000 + 5000 + 60000 = 95000, rank 1.
    int32_t total = g_score + g_player.hp * 1000 + g_player.gauge * 100;
    int32_t rank = rank_for_total(total);
    // Stored before the press below raises g_stage, or the rank would land in the next stage's
    // slot.
    if (g_stage >= 0 && g_stage < 3) g_stage_rank[g_stage] = rank;

    if (!g_input_lock && confirm_pressed()) {
        g_stage += 1;
        if (g_stage < 3) {
            go_story(1);
        } else {
            // go_story gets its fade from reset_story; the ending needs one started here.
            start_fade_in();
            g_state = state_ending;
        }
    }

    unsigned c = g_text_colour;
    RenderTextFormatted(0, 0, c, "STAGE CLEAR");
    RenderTextFormatted(0, 40, c, "PLAYER RANK");
    BlitPicture(100, 30, g_rank_images[rank], 1);
    RenderTextFormatted(0, 120, c, "残り体力");
    RenderTextFormatted(148, 120, c, "×     =");
    RenderTextFormatted(0, 140, c, "ゲージ量");
    RenderTextFormatted(148, 140, c, "×     =");
    RenderTextFormatted(0, 160, c, "スコア");
    RenderTextFormatted(148, 160, c, "×     =");
    draw_number(80, 120, g_player.hp, 8);
    draw_number(160, 120, 1000, 4);
    draw_number(240, 120, g_player.hp * 1000, 8);
    draw_number(80, 140, g_player.gauge, 8);
    draw_number(160, 140, 100, 3);
    draw_number(240, 140, g_player.gauge * 100, 8);
    draw_number(80, 160, g_score, 8);
    draw_number(160, 160, 1, 1);
    draw_number(240, 160, g_score, 8);
    draw_number(240, 180, total, 8);
    RenderTextFormatted(0, 180, c, "トータル");
    RenderTextFormatted(0, 220, c, "Z:次へ R:リセット ESC:終了");
}
