// Loading every picture the game draws into its handle arrays.
#include "shell/shell.h"
#include "action/action.h"
#include "story/story.h"
#include "data/assets.h"
#include "platform/graphics.h"

// Picture handles live in global arrays that load_images refills in one go, the story actors'
// sheets included. The player's sheet has its own loader because go_stage reloads it alone; that
// loader also sets g_character, which the resets pass to player_init afterwards. The single
// pictures with their own handle hold -1 until the first load.
int32_t g_character;
int32_t g_player_sheet[76];
int32_t g_enemy_sheets[4 * 76];
int32_t g_face_images[16];
int32_t g_face_mini_images[16];
int32_t g_digit_images[10];
int32_t g_spark_images[3];
int32_t g_effect_images[16];
int32_t g_shot_images[12];
int32_t g_life_image = -1;
int32_t g_bar_images[5];
int32_t g_background_images[3];
int32_t g_evening_image = -1;
int32_t g_title_image = -1;
int32_t g_rank_images[5];

// The character each stage is played with: always the heroine.
static const int32_t stage_characters[3] = {0, 0, 0};

void load_player_sheet()
{
    // The ending leaves g_stage at 3, and a window switch there reloads this sheet too.
    g_character = g_stage >= 0 && g_stage < 3 ? stage_characters[g_stage] : 0;
    // Keeps the file index within 0 to 3 whatever the stage table holds.
    int32_t c = g_character >= 0 && g_character < 4 ? g_character : 0;
    LoadPictureCells(character_sheet_files[c], 76, 4, 19, 64, 64, g_player_sheet, 0);
}

void load_images()
{
    load_player_sheet();
    // Actor sheets are 4 by 7 cells; draw_actor refuses any cell from 28 up.
    for (int i = 0; i < 15; i++)
        LoadPictureCells(actor_sheet_files[i], 28, 4, 7, 64, 64, g_actors[i].sheet, 0);
    // The four sheets share one array, 76 cells each: cell 5 of sheet 2 is at 2 * 76 + 5 = 157.
    for (int t = 0; t < 4; t++)
        LoadPictureCells(enemy_sheet_files[t], 76, 4, 19, 64, 64, &g_enemy_sheets[t * 76], 0);
    LoadPictureCells("./img/face.png", 16, 8, 2, 48, 48, g_face_images, 0);
    LoadPictureCells("./img/face_mini.png", 16, 8, 2, 32, 32, g_face_mini_images, 0);
    LoadPictureCells("./img/number.png", 10, 10, 1, 16, 16, g_digit_images, 0);
    LoadPictureCells("./img/effect01.png", 3, 3, 1, 32, 32, g_spark_images, 0);
    LoadPictureCells("./img/effect02.png", 16, 4, 4, 64, 64, g_effect_images, 0);
    LoadPictureCells("./img/tama.png", 12, 4, 3, 32, 32, g_shot_images, 0);
    g_life_image = LoadPictureFile("./img/life.png", 0);
    LoadPictureCells("./img/bar.png", 5, 1, 5, 100, 6, g_bar_images, 0);
    for (int s = 0; s < 3; s++) g_background_images[s] = LoadPictureFile(background_files[s], 0);
    g_evening_image = LoadPictureFile("./img/haikei_eve.png", 0);
    g_title_image = LoadPictureFile("./img/title.png", 0);
    LoadPictureCells("./img/rank.png", 5, 5, 1, 32, 32, g_rank_images, 0);
}
