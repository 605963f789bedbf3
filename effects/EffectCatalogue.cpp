// The registry's catalogue: one line per effect class. It lives beside the effect
// classes so that the engine knows none of them. Creation order follows the catalogue's
// groups; the lists sort themselves by name.
#include "effects/bounce_motion_stretch/BounceEffect.h"
#include "effects/bounce_motion_stretch/BounceSplitEffect.h"
#include "effects/bounce_motion_stretch/BounceStretchEffect.h"
#include "effects/bounce_motion_stretch/BouncyEffect.h"
#include "effects/bounce_motion_stretch/ComeTogetherEffect.h"
#include "effects/bounce_motion_stretch/ComeTogetherStepEffect.h"
#include "effects/bounce_motion_stretch/DimensionEffect.h"
#include "effects/bounce_motion_stretch/DoubleBounceEffect.h"
#include "effects/bounce_motion_stretch/DropEffect.h"
#include "effects/bounce_motion_stretch/FallSplitOffEffect.h"
#include "effects/bounce_motion_stretch/FallSplitThruEffect.h"
#include "effects/bounce_motion_stretch/HardBounceEffect.h"
#include "effects/bounce_motion_stretch/JiggleEffect.h"
#include "effects/bounce_motion_stretch/LiftShadowEffect.h"
#include "effects/bounce_motion_stretch/MultiFlyInEffect.h"
#include "effects/bounce_motion_stretch/PopOutEffect.h"
#include "effects/bounce_motion_stretch/ShadowTrailEffect.h"
#include "effects/bounce_motion_stretch/ShadowTrailScaledEffect.h"
#include "effects/bounce_motion_stretch/ShockedLeftEffect.h"
#include "effects/bounce_motion_stretch/ShockedRightEffect.h"
#include "effects/bounce_motion_stretch/SideSplitLeftEffect.h"
#include "effects/bounce_motion_stretch/SideSplitRightEffect.h"
#include "effects/bounce_motion_stretch/SlideUpEffect.h"
#include "effects/bounce_motion_stretch/SprintFromLeftEffect.h"
#include "effects/bounce_motion_stretch/SprintFromRightEffect.h"
#include "effects/bounce_motion_stretch/SprintToMiddleEffect.h"
#include "effects/bounce_motion_stretch/SprintToMiddleHangEffect.h"
#include "effects/bounce_motion_stretch/TriangleBounceEffect.h"
#include "effects/bounce_motion_stretch/ZipperEffect.h"
#include "effects/engine_own/DropShadowEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/BlowOutEffect.h"
#include "effects/exit_entrance/BlurEffect.h"
#include "effects/exit_entrance/BlurOutEffect.h"
#include "effects/exit_entrance/ExitDownEffect.h"
#include "effects/exit_entrance/ExitLeftEffect.h"
#include "effects/exit_entrance/ExitRightEffect.h"
#include "effects/exit_entrance/ExitUpEffect.h"
#include "effects/exit_entrance/Explode2Effect.h"
#include "effects/exit_entrance/ExplodeEffect.h"
#include "effects/exit_entrance/FadeInEffect.h"
#include "effects/exit_entrance/FadeOutEffect.h"
#include "effects/exit_entrance/FadeOutTallEffect.h"
#include "effects/exit_entrance/FadeOutWideEffect.h"
#include "effects/exit_entrance/FallAwayEffect.h"
#include "effects/exit_entrance/HelicopterEffect.h"
#include "effects/exit_entrance/JumpOffEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "effects/exit_entrance/PulseEffect.h"
#include "effects/exit_entrance/PulseOutEffect.h"
#include "effects/exit_entrance/RemoveEffect.h"
#include "effects/exit_entrance/ScaleAwayEffect.h"
#include "effects/exit_entrance/SkewOffEffect.h"
#include "effects/exit_entrance/SlideAwayEffect.h"
#include "effects/exit_entrance/SlideDownEffect.h"
#include "effects/exit_entrance/SpinAwayEffect.h"
#include "effects/exit_entrance/SpinOutEffect.h"
#include "effects/shape_script/AirportEffect.h"
#include "effects/shape_script/EqualizerEffect.h"
#include "effects/shape_script/LetterFieldEffect.h"
#include "effects/shape_script/LetterFieldSpinEffect.h"
#include "effects/shape_script/MatrixEffect.h"
#include "effects/shape_script/Psychedelic1Effect.h"
#include "effects/shape_script/Psychedelic2Effect.h"
#include "effects/shape_script/TwitchEffect.h"
#include "effects/shape_script/TypewriteEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/TextItem.h"

namespace quillora {

namespace {

template <class Effect>
void addEntrance(EffectRegistry& registry) {
  registry.add(std::make_unique<Effect>());
}

template <class Effect>
void addExit(EffectRegistry& registry) {
  registry.addOut(std::make_unique<Effect>());
}

}  // namespace

bool EffectRegistry::build() {
  // Entrance effects, group by group.
  addEntrance<NoneEffect>(*this);
  addEntrance<DropShadowEffect>(*this);
  addEntrance<FadeInEffect>(*this);
  addEntrance<BlurEffect>(*this);
  addEntrance<PulseEffect>(*this);
  addEntrance<PulseOutEffect>(*this);
  // Group A.
  addEntrance<AirportEffect>(*this);
  // Group B.
  addEntrance<BounceEffect>(*this);
  addEntrance<BounceSplitEffect>(*this);
  addEntrance<BounceStretchEffect>(*this);
  addEntrance<BouncyEffect>(*this);
  // Group C.
  addEntrance<ComeTogetherEffect>(*this);
  addEntrance<ComeTogetherStepEffect>(*this);
  // Group D.
  addEntrance<DimensionEffect>(*this);
  addEntrance<DoubleBounceEffect>(*this);
  addEntrance<DropEffect>(*this);
  // Group E.
  addEntrance<EqualizerEffect>(*this);
  // Group F.
  addEntrance<FallSplitOffEffect>(*this);
  addEntrance<FallSplitThruEffect>(*this);
  // Group H.
  addEntrance<HardBounceEffect>(*this);
  // Group J.
  addEntrance<JiggleEffect>(*this);
  // Group L.
  addEntrance<LetterFieldEffect>(*this);
  addEntrance<LetterFieldSpinEffect>(*this);
  addEntrance<LiftShadowEffect>(*this);
  // Group M.
  addEntrance<MatrixEffect>(*this);
  addEntrance<MultiFlyInEffect>(*this);
  // Group P.
  addEntrance<PopOutEffect>(*this);
  addEntrance<Psychedelic1Effect>(*this);
  addEntrance<Psychedelic2Effect>(*this);
  // Group S.
  addEntrance<ShadowTrailEffect>(*this);
  addEntrance<ShadowTrailScaledEffect>(*this);
  addEntrance<ShockedLeftEffect>(*this);
  addEntrance<ShockedRightEffect>(*this);
  addEntrance<SideSplitLeftEffect>(*this);
  addEntrance<SideSplitRightEffect>(*this);
  addEntrance<SlideUpEffect>(*this);
  addEntrance<SprintFromLeftEffect>(*this);
  addEntrance<SprintFromRightEffect>(*this);
  addEntrance<SprintToMiddleEffect>(*this);
  addEntrance<SprintToMiddleHangEffect>(*this);
  // Group T.
  addEntrance<TriangleBounceEffect>(*this);
  addEntrance<TwitchEffect>(*this);
  addEntrance<TypewriteEffect>(*this);
  // Group Z.
  addEntrance<ZipperEffect>(*this);

  // Every new item starts with "[None]".
  TextItem::setDefaultEffectMaker([] { return std::make_unique<NoneEffect>(); });

  // Exit effects.
  addExit<NoneOutEffect>(*this);
  addExit<RemoveEffect>(*this);
  addExit<ExitDownEffect>(*this);
  addExit<ExitLeftEffect>(*this);
  addExit<ExitRightEffect>(*this);
  addExit<ExitUpEffect>(*this);
  addExit<BlowOutEffect>(*this);
  addExit<BlurOutEffect>(*this);
  addExit<ExplodeEffect>(*this);
  addExit<Explode2Effect>(*this);
  addExit<FadeOutEffect>(*this);
  addExit<FadeOutTallEffect>(*this);
  addExit<FadeOutWideEffect>(*this);
  addExit<FallAwayEffect>(*this);
  addExit<HelicopterEffect>(*this);
  addExit<JumpOffEffect>(*this);
  addExit<ScaleAwayEffect>(*this);
  addExit<SkewOffEffect>(*this);
  addExit<SlideAwayEffect>(*this);
  addExit<SlideDownEffect>(*this);
  addExit<SpinAwayEffect>(*this);
  addExit<SpinOutEffect>(*this);
  return true;
}

}  // namespace quillora
