// Sound effects by index, and the music of each state and stage.
#include "shell/shell.h"
#include "action/action.h"
#include "data/assets.h"
#include "platform/sound.h"

int32_t g_sound_handles[9] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};

void load_sound_effects()
{
    for (int i = 0; i < 9; i++) g_sound_handles[i] = LoadSoundFile(sound_effect_files[i], 3, -1);
    set_sound_volumes();
}

void set_sound_volumes()
{
    for (int i = 0; i < 9; i++) SetSoundVolume(1, g_sound_handles[i]);
}

void play_se(int32_t index)
{
    if (index < 0 || index > 8) return;
    StartSound(g_sound_handles[index], 1, 1);
}

const char* bgm_for(int32_t state, int32_t stage)
{
    switch (state) {
    case state_play:
        if (stage == 0) return "./bgm/rinbo2.mid";
        if (stage == 1) return "./bgm/rinbo3.mid";
        if (stage == 2) return "./bgm/motome.mid";
        break;  // no track for another stage: the rest of the table's
    case state_story:
        if (stage == 1) return "./bgm/hare.mid";
        if (stage == 2) return "./bgm/ai.mid";
        return "./bgm/today_xg.mid";
    case state_ending:
        return "./bgm/loop007.mid";
    }
    return "./bgm/48sere.mid";
}

// A track changes only where something has stopped the music first.
void select_bgm()
{
    if (IsMusicPlaying() == 1) return;
    StartMusicFile(bgm_for(g_state, g_stage), 3);
}
