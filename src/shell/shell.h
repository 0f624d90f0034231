#pragma once

// What a game's components call of the shell. Scene builders also want "shell/toy_frame.h".
#include "shell/ads/ad_pacing.h"
#include "shell/ads/remote_config.h"
#include "shell/game_events.h"
#include "shell/gates.h"
#include "shell/haptics.h"
#include "shell/shared_state.h"
#include "shell/sound/sound_switch.h"
