// The registry's catalogue: one line per effect class. It lives beside the effect
// classes so that the engine knows none of them. Creation order follows the catalogue's
// groups; the lists sort themselves by name.
#include "effects/bounce_motion_stretch/AlternateEffect.h"
#include "effects/bounce_motion_stretch/AlternateRandomEffect.h"
#include "effects/bounce_motion_stretch/BigHopInEffect.h"
#include "effects/bounce_motion_stretch/BlowInBounceEffect.h"
#include "effects/bounce_motion_stretch/BlowInEffect.h"
#include "effects/bounce_motion_stretch/BounceEffect.h"
#include "effects/bounce_motion_stretch/BounceSplitEffect.h"
#include "effects/bounce_motion_stretch/BounceStretchEffect.h"
#include "effects/bounce_motion_stretch/BouncyEffect.h"
#include "effects/bounce_motion_stretch/BumpEffect.h"
#include "effects/bounce_motion_stretch/CollisionEffect.h"
#include "effects/bounce_motion_stretch/ComeInEffect.h"
#include "effects/bounce_motion_stretch/ComeTogetherEffect.h"
#include "effects/bounce_motion_stretch/ComeTogetherStepEffect.h"
#include "effects/bounce_motion_stretch/CrissCrossEffect.h"
#include "effects/bounce_motion_stretch/CrossEffect.h"
#include "effects/bounce_motion_stretch/DiagonalStretchEffect.h"
#include "effects/bounce_motion_stretch/DimensionEffect.h"
#include "effects/bounce_motion_stretch/DoubleBounceEffect.h"
#include "effects/bounce_motion_stretch/DropEffect.h"
#include "effects/bounce_motion_stretch/EarthquakeEffect.h"
#include "effects/bounce_motion_stretch/ElasticEffect.h"
#include "effects/bounce_motion_stretch/ElevatorEffect.h"
#include "effects/bounce_motion_stretch/FallSplitOffEffect.h"
#include "effects/bounce_motion_stretch/FallSplitThruEffect.h"
#include "effects/bounce_motion_stretch/FlagEffect.h"
#include "effects/bounce_motion_stretch/FloaterEffect.h"
#include "effects/bounce_motion_stretch/FrequencyEffect.h"
#include "effects/bounce_motion_stretch/FromAnywhereEffect.h"
#include "effects/bounce_motion_stretch/FromBottomEffect.h"
#include "effects/bounce_motion_stretch/FromLeftEffect.h"
#include "effects/bounce_motion_stretch/FromRightEffect.h"
#include "effects/bounce_motion_stretch/FromTopEffect.h"
#include "effects/bounce_motion_stretch/FunnelDownEffect.h"
#include "effects/bounce_motion_stretch/FunnelLeftEffect.h"
#include "effects/bounce_motion_stretch/FunnelRightEffect.h"
#include "effects/bounce_motion_stretch/FunnelUpEffect.h"
#include "effects/bounce_motion_stretch/GlowCircleEffect.h"
#include "effects/bounce_motion_stretch/HardBounceEffect.h"
#include "effects/bounce_motion_stretch/HyperStretchEffect.h"
#include "effects/bounce_motion_stretch/JiggleEffect.h"
#include "effects/bounce_motion_stretch/JumpFallInEffect.h"
#include "effects/bounce_motion_stretch/LeapfrogEffect.h"
#include "effects/bounce_motion_stretch/LiftShadowEffect.h"
#include "effects/bounce_motion_stretch/LineDropEffect.h"
#include "effects/bounce_motion_stretch/LowScaleEffect.h"
#include "effects/bounce_motion_stretch/MiniDropEffect.h"
#include "effects/bounce_motion_stretch/MultiFlyInEffect.h"
#include "effects/bounce_motion_stretch/PopOutEffect.h"
#include "effects/bounce_motion_stretch/PullBackEffect.h"
#include "effects/bounce_motion_stretch/PulledLeftEffect.h"
#include "effects/bounce_motion_stretch/PulledRightEffect.h"
#include "effects/bounce_motion_stretch/PumpStretchEffect.h"
#include "effects/bounce_motion_stretch/RubberEffect.h"
#include "effects/bounce_motion_stretch/ScaleInEffect.h"
#include "effects/bounce_motion_stretch/ShadowTrailEffect.h"
#include "effects/bounce_motion_stretch/ShadowTrailScaledEffect.h"
#include "effects/bounce_motion_stretch/ShockedLeftEffect.h"
#include "effects/bounce_motion_stretch/ShockedRightEffect.h"
#include "effects/bounce_motion_stretch/SideSplitLeftEffect.h"
#include "effects/bounce_motion_stretch/SideSplitRightEffect.h"
#include "effects/bounce_motion_stretch/SilentEffect.h"
#include "effects/bounce_motion_stretch/SlideUpEffect.h"
#include "effects/bounce_motion_stretch/SplashInEffect.h"
#include "effects/bounce_motion_stretch/SprintFromLeftEffect.h"
#include "effects/bounce_motion_stretch/SprintFromRightEffect.h"
#include "effects/bounce_motion_stretch/SprintToMiddleEffect.h"
#include "effects/bounce_motion_stretch/SprintToMiddleHangEffect.h"
#include "effects/bounce_motion_stretch/SquareZigZagEffect.h"
#include "effects/bounce_motion_stretch/SqueezeEffect.h"
#include "effects/bounce_motion_stretch/StitchEffect.h"
#include "effects/bounce_motion_stretch/StretchStep2Effect.h"
#include "effects/bounce_motion_stretch/StretchStepEffect.h"
#include "effects/bounce_motion_stretch/SurfinEffect.h"
#include "effects/bounce_motion_stretch/SwayEffect.h"
#include "effects/bounce_motion_stretch/TickerFromLeftEffect.h"
#include "effects/bounce_motion_stretch/TickerFromRightEffect.h"
#include "effects/bounce_motion_stretch/TiltedStretchEffect.h"
#include "effects/bounce_motion_stretch/TriangleBounceEffect.h"
#include "effects/bounce_motion_stretch/TripleCharEffect.h"
#include "effects/bounce_motion_stretch/UTurnEffect.h"
#include "effects/bounce_motion_stretch/UncompressEffect.h"
#include "effects/bounce_motion_stretch/UnravelEffect.h"
#include "effects/bounce_motion_stretch/UpDownEffect.h"
#include "effects/bounce_motion_stretch/WallBangEffect.h"
#include "effects/bounce_motion_stretch/ZipperEffect.h"
#include "effects/bounce_motion_stretch/ZoomFlashEffect.h"
#include "effects/engine_own/DropShadowEffect.h"
#include "effects/engine_own/NoneEffect.h"
#include "effects/exit_entrance/AlphaWaveEffect.h"
#include "effects/exit_entrance/BlowInOutEffect.h"
#include "effects/exit_entrance/BlowOutEffect.h"
#include "effects/exit_entrance/BlurEffect.h"
#include "effects/exit_entrance/BlurOutEffect.h"
#include "effects/exit_entrance/DiamondTwistEffect.h"
#include "effects/exit_entrance/DoubleDipEffect.h"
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
#include "effects/exit_entrance/FlowInEffect.h"
#include "effects/exit_entrance/FlowOutEffect.h"
#include "effects/exit_entrance/FlyInWaveEffect.h"
#include "effects/exit_entrance/HelicopterEffect.h"
#include "effects/exit_entrance/JumpOffEffect.h"
#include "effects/exit_entrance/NoneOutEffect.h"
#include "effects/exit_entrance/PulseEffect.h"
#include "effects/exit_entrance/PulseOutEffect.h"
#include "effects/exit_entrance/RemoveEffect.h"
#include "effects/exit_entrance/RippleEffect.h"
#include "effects/exit_entrance/ScaleAwayEffect.h"
#include "effects/exit_entrance/ScrambleEffect.h"
#include "effects/exit_entrance/SkewOffEffect.h"
#include "effects/exit_entrance/SlideAwayEffect.h"
#include "effects/exit_entrance/SlideDownEffect.h"
#include "effects/exit_entrance/SpinAwayEffect.h"
#include "effects/exit_entrance/SpinOutEffect.h"
#include "effects/exit_entrance/SplitEffect.h"
#include "effects/exit_entrance/SplitTallEffect.h"
#include "effects/exit_entrance/SplitWideEffect.h"
#include "effects/exit_entrance/ThreeSixtyEffect.h"
#include "effects/exit_entrance/TripleMirrorEffect.h"
#include "effects/exit_entrance/VibeEffect.h"
#include "effects/exit_entrance/VibrationsEffect.h"
#include "effects/exit_entrance/WaveEffect.h"
#include "effects/exit_entrance/XFadeInEffect.h"
#include "effects/exit_entrance/ZoomInEffect.h"
#include "effects/shape_script/AirportEffect.h"
#include "effects/shape_script/BallEffect.h"
#include "effects/shape_script/BangEffect.h"
#include "effects/shape_script/BitmapEffect.h"
#include "effects/shape_script/BlastEffect.h"
#include "effects/shape_script/BoggleEffect.h"
#include "effects/shape_script/CreaturesEffect.h"
#include "effects/shape_script/DanceBeatEffect.h"
#include "effects/shape_script/DiffuseLight2Effect.h"
#include "effects/shape_script/DiffuseLightEffect.h"
#include "effects/shape_script/DotPoofEffect.h"
#include "effects/shape_script/DotTrailEffect.h"
#include "effects/shape_script/DotsEffect.h"
#include "effects/shape_script/EqualizerEffect.h"
#include "effects/shape_script/ExplodeInEffect.h"
#include "effects/shape_script/FenceEffect.h"
#include "effects/shape_script/FireEffect.h"
#include "effects/shape_script/HeartBeatEffect.h"
#include "effects/shape_script/HickupEffect.h"
#include "effects/shape_script/HickupRotateEffect.h"
#include "effects/shape_script/LetterFieldEffect.h"
#include "effects/shape_script/LetterFieldSpinEffect.h"
#include "effects/shape_script/LineGroupEffect.h"
#include "effects/shape_script/MatrixEffect.h"
#include "effects/shape_script/MirrorEffect.h"
#include "effects/shape_script/NovaEffect.h"
#include "effects/shape_script/PingEffect.h"
#include "effects/shape_script/Psychedelic1Effect.h"
#include "effects/shape_script/Psychedelic2Effect.h"
#include "effects/shape_script/RainbowEffect.h"
#include "effects/shape_script/RainbowRandomEffect.h"
#include "effects/shape_script/SpookyEffect.h"
#include "effects/shape_script/Strobe2Effect.h"
#include "effects/shape_script/StrobeEffect.h"
#include "effects/shape_script/TripleZoomEffect.h"
#include "effects/shape_script/TurningSquaresEffect.h"
#include "effects/shape_script/TwitchEffect.h"
#include "effects/shape_script/TypewriteEffect.h"
#include "effects/shape_script/WhiteStreakEffect.h"
#include "effects/shape_script/XLineEffect.h"
#include "effects/turn_glow/Blaster2Effect.h"
#include "effects/turn_glow/BlasterEffect.h"
#include "effects/turn_glow/CyberBoxesEffect.h"
#include "effects/turn_glow/CyberColumnsEffect.h"
#include "effects/turn_glow/CyberTalkEffect.h"
#include "effects/turn_glow/CyberTypeEffect.h"
#include "effects/turn_glow/DoubleQuarterTurnEffect.h"
#include "effects/turn_glow/DropFlipEffect.h"
#include "effects/turn_glow/FlipInSplitEffect.h"
#include "effects/turn_glow/FlyingRollEffect.h"
#include "effects/turn_glow/KickInEffect.h"
#include "effects/turn_glow/LazerBeamEffect.h"
#include "effects/turn_glow/MultiSkewEffect.h"
#include "effects/turn_glow/QuarterTurnEffect.h"
#include "effects/turn_glow/Revert2Effect.h"
#include "effects/turn_glow/RevertEffect.h"
#include "effects/turn_glow/Scan2Effect.h"
#include "effects/turn_glow/ScanEffect.h"
#include "effects/turn_glow/SkewEffect.h"
#include "effects/turn_glow/SmallRollEffect.h"
#include "effects/turn_glow/SpinThruEffect.h"
#include "effects/turn_glow/SpinnerEffect.h"
#include "effects/turn_glow/SpinnerHorizontalEffect.h"
#include "effects/turn_glow/SpiralEffect.h"
#include "effects/turn_glow/StairFlipEffect.h"
#include "effects/turn_glow/TurnInFromLeftEffect.h"
#include "effects/turn_glow/TurnInFromRightEffect.h"
#include "effects/turn_glow/TurnUpEffect.h"
#include "effects/turn_glow/Twist2Effect.h"
#include "effects/turn_glow/TwistEffect.h"
#include "effects/turn_glow/WhirlpoolAlternateEffect.h"
#include "effects/turn_glow/WhirlpoolEffect.h"
#include "effects/turn_glow/WideTurnBigEffect.h"
#include "effects/turn_glow/WideTurnEffect.h"
#include "engine/EffectRegistry.h"
#include "engine/TextItem.h"

namespace quillora {

namespace {

// Makes one entrance effect with its default constructor and hands it to the registry, which
// becomes its owner. Nothing but the class can be chosen at the call, so a class listed here needs
// a default constructor that std::make_unique can reach, and a variant that needs other
// constructor arguments has to be a class of its own.
template <class Effect>
void addEntrance(EffectRegistry& registry, char group) {
  // The effect itself isn't told its letter here; the letter goes to the registry beside it. The
  // registry is asked for it later by the effect's name, through groupOf(), when a saved variant
  // looks for its folder.
  registry.addGrouped(std::make_unique<Effect>(), group);
}

// The counterpart for exit effects. It takes no letter, because addOut() has no group to record.
// The helper used on a line below decides whether a class counts as an entrance or an exit;
// neither the class name nor the header's folder does, and the headers in exit_entrance serve both
// kinds.
template <class Effect>
void addExit(EffectRegistry& registry) {
  // The pointer is a temporary and is moved into the registry, so no other owner remains.
  registry.addOut(std::make_unique<Effect>());
}

}  // namespace

// Fills the registry with one new object per catalogue line and sets the maker of the default
// effect. It doesn't empty the registry first, so a caller that rebuilds it calls clear() before,
// as the benchmarks do. Items that should start with "[None]" must be created after this call. The
// maker creates a new NoneEffect each time it is asked, so an item's default effect is never the
// object registered here.
bool EffectRegistry::build() {
  // Entrance effects, group by group, each with its group letter (the folder its
  // file goes to in the program's effect folder).
  addEntrance<NoneEffect>(*this, EffectRegistry::kNoGroup);
  // Like NoneEffect above, this one belongs to no letter. A variant saved from it goes straight
  // into the effect folder, whereas one saved from an effect of group 'A' goes into the subfolder
  // "A".
  addEntrance<ThreeSixtyEffect>(*this, EffectRegistry::kNoGroup);
  // The letter is an argument written by hand and is not derived from the class name, so a class
  // starting with S can stand in group 'A'. Don't "correct" a letter to match the class.
  addEntrance<ScrambleEffect>(*this, 'A');
  addEntrance<AirportEffect>(*this, 'A');
  addEntrance<AlphaWaveEffect>(*this, 'A');
  // The default constructor used here gives the name "Alternate", a speed of 2000 ms and a delay
  // of 500 ms, and lets even and odd letters take different movements.
  addEntrance<AlternateEffect>(*this, 'A');
  // This is a separate class with a line of its own because addEntrance() cannot pass a
  // constructor argument such as the randomPick flag of AlternateEffect.
  addEntrance<AlternateRandomEffect>(*this, 'A');
  // Each line carries its own letter and takes nothing from the line before. Moving a line
  // therefore leaves its group as it was, and a new line must state its group itself.
  addEntrance<BallEffect>(*this, 'B');
  addEntrance<BangEffect>(*this, 'B');
  addEntrance<BigHopInEffect>(*this, 'B');
  addEntrance<BitmapEffect>(*this, 'B');
  addEntrance<BlastEffect>(*this, 'B');
  addEntrance<BlasterEffect>(*this, 'B');
  // A numbered sibling is a full entry, not a setting of BlasterEffect. It needs a name different
  // from its sibling's, because groupOf() is given nothing but the name and could not tell two
  // equal ones apart.
  addEntrance<Blaster2Effect>(*this, 'B');
  addEntrance<BlowInEffect>(*this, 'B');
  addEntrance<BlowInBounceEffect>(*this, 'B');
  // An entrance in spite of the "Out" in its name. The exit of this family is BlowOutEffect,
  // registered with addExit() further down.
  addEntrance<BlowInOutEffect>(*this, 'B');
  addEntrance<BlurEffect>(*this, 'B');
  addEntrance<BoggleEffect>(*this, 'B');
  addEntrance<BounceEffect>(*this, 'B');
  addEntrance<BounceSplitEffect>(*this, 'B');
  addEntrance<BounceStretchEffect>(*this, 'B');
  addEntrance<BouncyEffect>(*this, 'B');
  addEntrance<BumpEffect>(*this, 'B');
  // The objects are constructed right here while build() runs, not when an effect is first used.
  // Slow work in a constructor therefore delays whoever calls build(), so it belongs in a later
  // step such as prepareSwf() or prepareFla().
  addEntrance<CollisionEffect>(*this, 'C');
  addEntrance<ComeInEffect>(*this, 'C');
  addEntrance<ComeTogetherEffect>(*this, 'C');
  addEntrance<ComeTogetherStepEffect>(*this, 'C');
  addEntrance<CreaturesEffect>(*this, 'C');
  addEntrance<CrissCrossEffect>(*this, 'C');
  addEntrance<CrossEffect>(*this, 'C');
  // The groups cut across the source folders: the four Cyber classes come from turn_glow, while
  // CreaturesEffect above them comes from shape_script and CrossEffect from bounce_motion_stretch.
  // The include path says nothing about the letter.
  addEntrance<CyberBoxesEffect>(*this, 'C');
  addEntrance<CyberColumnsEffect>(*this, 'C');
  addEntrance<CyberTalkEffect>(*this, 'C');
  addEntrance<CyberTypeEffect>(*this, 'C');
  addEntrance<DanceBeatEffect>(*this, 'D');
  addEntrance<DiagonalStretchEffect>(*this, 'D');
  addEntrance<DiamondTwistEffect>(*this, 'D');
  // DiffuseLightEffect and DiffuseLight2Effect are two registered objects, so settings changed on
  // one do not reach the other through the registry.
  addEntrance<DiffuseLightEffect>(*this, 'D');
  addEntrance<DiffuseLight2Effect>(*this, 'D');
  addEntrance<DimensionEffect>(*this, 'D');
  addEntrance<DotPoofEffect>(*this, 'D');
  addEntrance<DotTrailEffect>(*this, 'D');
  addEntrance<DotsEffect>(*this, 'D');
  addEntrance<DoubleBounceEffect>(*this, 'D');
  addEntrance<DoubleDipEffect>(*this, 'D');
  addEntrance<DoubleQuarterTurnEffect>(*this, 'D');
  addEntrance<DropEffect>(*this, 'D');
  addEntrance<DropFlipEffect>(*this, 'D');
  addEntrance<EarthquakeEffect>(*this, 'E');
  addEntrance<ElasticEffect>(*this, 'E');
  addEntrance<ElevatorEffect>(*this, 'E');
  // The entrance of its family. ExplodeEffect and Explode2Effect are exits and are registered
  // without a letter below.
  addEntrance<ExplodeInEffect>(*this, 'E');
  // FadeInEffect is the entrance here; its relatives FadeOutEffect, FadeOutTallEffect and
  // FadeOutWideEffect are on the exit side.
  addEntrance<FadeInEffect>(*this, 'F');
  addEntrance<FallSplitOffEffect>(*this, 'F');
  addEntrance<FallSplitThruEffect>(*this, 'F');
  addEntrance<FenceEffect>(*this, 'F');
  addEntrance<FireEffect>(*this, 'F');
  addEntrance<FlagEffect>(*this, 'F');
  addEntrance<FloaterEffect>(*this, 'F');
  // This line stands before FlipInSplitEffect, so the lines are not strictly alphabetical. That
  // has no effect on what the user sees, since the lists are sorted by name and the letter is
  // given on every line.
  addEntrance<FlowInEffect>(*this, 'F');
  addEntrance<FlipInSplitEffect>(*this, 'F');
  addEntrance<FlyInWaveEffect>(*this, 'F');
  addEntrance<FlyingRollEffect>(*this, 'F');
  addEntrance<FrequencyEffect>(*this, 'F');
  addEntrance<FromAnywhereEffect>(*this, 'F');
  // Each direction is a class of its own, here and in the Funnel lines below, since the helper has
  // no parameter for a direction. A further direction needs a new class, its include and its line.
  addEntrance<FromBottomEffect>(*this, 'F');
  addEntrance<FromLeftEffect>(*this, 'F');
  addEntrance<FromRightEffect>(*this, 'F');
  addEntrance<FromTopEffect>(*this, 'F');
  addEntrance<FunnelDownEffect>(*this, 'F');
  addEntrance<FunnelLeftEffect>(*this, 'F');
  addEntrance<FunnelRightEffect>(*this, 'F');
  addEntrance<FunnelUpEffect>(*this, 'F');
  // The only entry of 'G'. A group is not declared anywhere in this function: it exists as soon as
  // one line uses its letter, as with 'K', 'N' and 'Q', which also have a single entry.
  addEntrance<GlowCircleEffect>(*this, 'G');
  addEntrance<HardBounceEffect>(*this, 'H');
  addEntrance<HeartBeatEffect>(*this, 'H');
  addEntrance<HickupEffect>(*this, 'H');
  addEntrance<HickupRotateEffect>(*this, 'H');
  // This class is in 'H' while SpinnerEffect is in 'S'. Variants saved from the two therefore end
  // up in different folders, "H" and "S", although the class names begin alike.
  addEntrance<SpinnerHorizontalEffect>(*this, 'H');
  addEntrance<HyperStretchEffect>(*this, 'H');
  // The letters go from 'H' to 'J'. No line uses 'I', 'O' or 'Y', so code that walks the groups
  // must not expect every letter of the alphabet to have an entry.
  addEntrance<JiggleEffect>(*this, 'J');
  addEntrance<JumpFallInEffect>(*this, 'J');
  addEntrance<KickInEffect>(*this, 'K');
  addEntrance<LazerBeamEffect>(*this, 'L');
  addEntrance<LeapfrogEffect>(*this, 'L');
  addEntrance<LetterFieldEffect>(*this, 'L');
  addEntrance<LetterFieldSpinEffect>(*this, 'L');
  addEntrance<LiftShadowEffect>(*this, 'L');
  addEntrance<LineDropEffect>(*this, 'L');
  addEntrance<LineGroupEffect>(*this, 'L');
  addEntrance<LowScaleEffect>(*this, 'L');
  addEntrance<MatrixEffect>(*this, 'M');
  addEntrance<MiniDropEffect>(*this, 'M');
  addEntrance<MirrorEffect>(*this, 'M');
  addEntrance<MultiFlyInEffect>(*this, 'M');
  addEntrance<MultiSkewEffect>(*this, 'M');
  addEntrance<NovaEffect>(*this, 'N');
  addEntrance<PingEffect>(*this, 'P');
  addEntrance<PopOutEffect>(*this, 'P');
  addEntrance<Psychedelic1Effect>(*this, 'P');
  addEntrance<Psychedelic2Effect>(*this, 'P');
  addEntrance<PullBackEffect>(*this, 'P');
  addEntrance<PulledLeftEffect>(*this, 'P');
  addEntrance<PulledRightEffect>(*this, 'P');
  addEntrance<PulseEffect>(*this, 'P');
  // Registered as an entrance although its name ends like those of the exits. Moving it to
  // addExit() would take away its letter and put it among the exit effects.
  addEntrance<PulseOutEffect>(*this, 'P');
  addEntrance<PumpStretchEffect>(*this, 'P');
  addEntrance<QuarterTurnEffect>(*this, 'Q');
  // Another class whose letter differs from its first letter. Changing the 'R' would send variants
  // saved from then on to another folder, while files already saved would stay in "R".
  addEntrance<EqualizerEffect>(*this, 'R');
  addEntrance<RainbowEffect>(*this, 'R');
  addEntrance<RainbowRandomEffect>(*this, 'R');
  addEntrance<RevertEffect>(*this, 'R');
  addEntrance<Revert2Effect>(*this, 'R');
  addEntrance<RippleEffect>(*this, 'R');
  addEntrance<RubberEffect>(*this, 'R');
  // The largest group, with 35 entries down to SwayEffect. It is not divided any further, so
  // variants of all of them share the one folder "S".
  addEntrance<ScaleInEffect>(*this, 'S');
  addEntrance<ScanEffect>(*this, 'S');
  addEntrance<Scan2Effect>(*this, 'S');
  // SkewEffect is the entrance; SkewOffEffect is registered as an exit.
  addEntrance<SkewEffect>(*this, 'S');
  addEntrance<ShadowTrailEffect>(*this, 'S');
  addEntrance<ShadowTrailScaledEffect>(*this, 'S');
  addEntrance<ShockedLeftEffect>(*this, 'S');
  addEntrance<ShockedRightEffect>(*this, 'S');
  addEntrance<SideSplitLeftEffect>(*this, 'S');
  addEntrance<SideSplitRightEffect>(*this, 'S');
  addEntrance<SilentEffect>(*this, 'S');
  // SlideUpEffect is an entrance, but SlideDownEffect is an exit. They are not two directions of
  // one entry, so a change to the registration of one is no model for the other.
  addEntrance<SlideUpEffect>(*this, 'S');
  addEntrance<SmallRollEffect>(*this, 'S');
  addEntrance<SpinThruEffect>(*this, 'S');
  addEntrance<SpinnerEffect>(*this, 'S');
  addEntrance<SpiralEffect>(*this, 'S');
  addEntrance<SplashInEffect>(*this, 'S');
  // The three Split classes have their headers in exit_entrance and are entrances all the same,
  // like RippleEffect and WaveEffect.
  addEntrance<SplitEffect>(*this, 'S');
  addEntrance<SplitTallEffect>(*this, 'S');
  addEntrance<SplitWideEffect>(*this, 'S');
  addEntrance<SpookyEffect>(*this, 'S');
  addEntrance<SprintFromLeftEffect>(*this, 'S');
  addEntrance<SprintFromRightEffect>(*this, 'S');
  addEntrance<SprintToMiddleEffect>(*this, 'S');
  addEntrance<SprintToMiddleHangEffect>(*this, 'S');
  addEntrance<SquareZigZagEffect>(*this, 'S');
  addEntrance<SqueezeEffect>(*this, 'S');
  addEntrance<StairFlipEffect>(*this, 'S');
  addEntrance<StitchEffect>(*this, 'S');
  addEntrance<StretchStepEffect>(*this, 'S');
  addEntrance<StretchStep2Effect>(*this, 'S');
  addEntrance<StrobeEffect>(*this, 'S');
  addEntrance<Strobe2Effect>(*this, 'S');
  addEntrance<SurfinEffect>(*this, 'S');
  addEntrance<SwayEffect>(*this, 'S');
  addEntrance<TickerFromLeftEffect>(*this, 'T');
  addEntrance<TickerFromRightEffect>(*this, 'T');
  addEntrance<TiltedStretchEffect>(*this, 'T');
  addEntrance<TriangleBounceEffect>(*this, 'T');
  // TripleMirrorEffect, TripleCharEffect and TripleZoomEffect come from three different source
  // folders and share no more here than the letter.
  addEntrance<TripleMirrorEffect>(*this, 'T');
  addEntrance<TripleCharEffect>(*this, 'T');
  addEntrance<TripleZoomEffect>(*this, 'T');
  addEntrance<TurnInFromLeftEffect>(*this, 'T');
  addEntrance<TurnInFromRightEffect>(*this, 'T');
  addEntrance<TurnUpEffect>(*this, 'T');
  addEntrance<TurningSquaresEffect>(*this, 'T');
  addEntrance<TwistEffect>(*this, 'T');
  addEntrance<Twist2Effect>(*this, 'T');
  addEntrance<TwitchEffect>(*this, 'T');
  addEntrance<TypewriteEffect>(*this, 'T');
  addEntrance<UncompressEffect>(*this, 'U');
  addEntrance<UnravelEffect>(*this, 'U');
  addEntrance<UpDownEffect>(*this, 'U');
  addEntrance<UTurnEffect>(*this, 'U');
  addEntrance<VibeEffect>(*this, 'V');
  addEntrance<VibrationsEffect>(*this, 'V');
  addEntrance<WallBangEffect>(*this, 'W');
  addEntrance<WaveEffect>(*this, 'W');
  addEntrance<WhirlpoolEffect>(*this, 'W');
  addEntrance<WhirlpoolAlternateEffect>(*this, 'W');
  addEntrance<WhiteStreakEffect>(*this, 'W');
  addEntrance<WideTurnEffect>(*this, 'W');
  addEntrance<WideTurnBigEffect>(*this, 'W');
  addEntrance<XFadeInEffect>(*this, 'X');
  addEntrance<XLineEffect>(*this, 'X');
  addEntrance<ZipperEffect>(*this, 'Z');
  addEntrance<ZoomFlashEffect>(*this, 'Z');
  addEntrance<ZoomInEffect>(*this, 'Z');
  // The last entrance, again with a letter unlike its class name. Its header is in engine_own,
  // next to that of NoneEffect, but unlike NoneEffect it has a group, so its saved variants go
  // into "Z".
  addEntrance<DropShadowEffect>(*this, 'Z');

  // Every new item starts with "[None]".
  TextItem::setDefaultEffectMaker([] { return std::make_unique<NoneEffect>(); });

  // Exit effects.
  addExit<NoneOutEffect>(*this);
  // From here on the entries have no group letter. As with the entrances, the order of the lines
  // doesn't decide the order of the list, which is sorted by name.
  addExit<RemoveEffect>(*this);
  addExit<ExitDownEffect>(*this);
  addExit<ExitLeftEffect>(*this);
  addExit<ExitRightEffect>(*this);
  addExit<ExitUpEffect>(*this);
  addExit<BlowOutEffect>(*this);
  addExit<BlurOutEffect>(*this);
  // Both Explode exits are registered separately, each with its own name and settings.
  addExit<ExplodeEffect>(*this);
  addExit<Explode2Effect>(*this);
  addExit<FadeOutEffect>(*this);
  addExit<FadeOutTallEffect>(*this);
  addExit<FadeOutWideEffect>(*this);
  addExit<FallAwayEffect>(*this);
  addExit<FlowOutEffect>(*this);
  // Nothing in this class name marks it as an exit; the call to addExit() alone does.
  addExit<HelicopterEffect>(*this);
  addExit<JumpOffEffect>(*this);
  addExit<ScaleAwayEffect>(*this);
  addExit<SkewOffEffect>(*this);
  addExit<SlideAwayEffect>(*this);
  addExit<SlideDownEffect>(*this);
  addExit<SpinAwayEffect>(*this);
  // A new effect needs its include above and one line in the entrance or the exit part. Without
  // that line the class may compile, but build() will not register it.
  addExit<SpinOutEffect>(*this);
  // Nothing above returns early, so true means that every line has run. A constructor or an
  // allocation that fails leaves build() with an exception instead, and the entries added before
  // it are not taken back here.
  return true;
}

}  // namespace quillora
