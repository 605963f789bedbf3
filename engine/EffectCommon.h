#pragma once
// What most effect classes share, one concern a header, all in namespace EffectCommon: an
// effect calls them from its overrides with the fields they work on (the speed, in ms, is
// every effect's first own parameter). Effects that declare their parameters
// (EffectParameters.h) need few of them.
#include "engine/EffectLetters.h"
#include "engine/EffectPanelRows.h"
#include "engine/EffectTiming.h"
#include "engine/EffectValueRules.h"
#include "engine/EffectXmlAttributes.h"
#include "engine/ExitLetters.h"
#include "engine/FlaEffectClip.h"
#include "engine/SwfEffectClip.h"
