// The pause, ending and grid-test screens.
#include "shell/shell.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "platform/text.h"

// These state handlers redraw fixed text or boxes each frame, and only the ending takes input.
// Leaving the pause is up to the key check in run_frame. The ending's confirm press resets the
// game and returns to the title.
void pause_state()
{
    static const struct { int y; const char* text; } lines[] = {
        {0, "ポーズ中"},
        {50, "■操作方法■"},
        {70, "Z:攻撃"},
        {90, "↓+Z:吹っ飛ばし攻撃"},
        {110, "↓+Z(空中):叩きつけ攻撃"},
        {130, "X:ジャンプ(2段ジャンプ可)"},
        {150, "C:必殺技1(ゲージ消費)"},
        {170, "方向キー+C:必殺技2(ゲージ消費)"},
        {190, "C(空中):必殺技3(ゲージ消費)"},
    };
    for (const auto& l : lines) RenderTextFormatted(0, l.y, g_text_colour, l.text);
}

void ending_state()
{
    if (!g_input_lock && confirm_pressed()) {
        HaltMusic();
        new_game(-1);
        g_state = state_title;
    }
    RenderTextFormatted(0, 20, g_text_colour, "今回はここでおしまいです。");
    RenderTextFormatted(0, 40, g_text_colour, "最後までプレイありがとうございます！");
    RenderTextFormatted(0, 80, g_text_colour, "クルモアラ！　つづく");
    RenderTextFormatted(0, 200, g_text_colour, "Z:タイトルへ ESC:終了");
    // Needs rank 4 in all three stages; new_game(-1) above sets them to -1, so the hint is already
    // gone on the frame of the press.
    if (g_stage_rank[0] == 4 && g_stage_rank[1] == 4 && g_stage_rank[2] == 4)
        RenderTextFormatted(0, 160, g_text_colour, "※タイトル画面でAボタン＋決定");
}

void grid_state()
{
    // 20 columns by 15 rows.
    for (int x = 0; x <= 608; x += 32)
        for (int y = 0; y <= 448; y += 32) RenderBox(x, y, x + 32, y + 32, g_blue_colour, 0);
}
