// The movie settings turned into SWF actions and a stage button, and into FLA scripts,
// layers and a button symbol.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <ostream>
#include <regex>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "../fla/CompoundFileReading.h"
#include "../fla/StoredScripts.h"
#include "ascompiler/CompileActionScript.h"
#include "ascompiler/IActionScriptCompiler.h"
#include "engine/ActionListText.h"
#include "engine/FlaMovieActions.h"
#include "engine/ItemBuildFixture.h"
#include "engine/ScratchMovie.h"
#include "engine/SwfMovieActions.h"
#include "engine/TextDocument.h"
#include "fla/CPicButton.h"
#include "fla/CPicFrame.h"
#include "fla/CPicLayer.h"
#include "fla/CPicPage.h"
#include "fla/FlaCounters.h"
#include "fla/FlaDocument.h"
#include "fla/FlaDump.h"
#include "fla/FlaShape.h"
#include "fla/FlaSymbol.h"
#include "fla/FlaTimeline.h"
#include "foundation/util/WriteError.h"
#include "support/TestSupport.h"
#include "swf/BodylessTags.h"
#include "swf/DefineButton2Tag.h"
#include "swf/DefineShapeTag.h"
#include "swf/DefineSpriteTag.h"
#include "swf/PlaceObject2Tag.h"
#include "swf/PlayerHarness.h"
#include "swf/SetBackgroundColorTag.h"
#include "swf/SwfFileWriter.h"
#include "swf/SwfOutputBuffer.h"
#include "swf/SwfRect.h"
#include "swf/actions/ActionConstantPool.h"
#include "swf/actions/ActionGetURL.h"
#include "swf/actions/ActionGetURL2.h"
#include "swf/actions/ActionPush.h"

namespace quillora::test {
namespace {

namespace fs = std::filesystem;

using Action = MovieSettings::Action;

// "frame:actions" of every DoAction of the main timeline.
std::vector<std::string> mainTimelineScripts(const ReadMovie& movie) {
  // Frames count from 0 by the ShowFrame tags already passed, so a script ahead of the first
  // ShowFrame reads as "0:...", and one between the first and the second as "1:...".
  std::vector<std::string> result;
  int frame = 0;
  for (const auto& tag : movie.tags) {
    if (tag->tagCode() == TagCode::ShowFrame) ++frame;
    if (const auto* script = dynamic_cast<const DoActionTag*>(tag.get())) {
      result.push_back(std::to_string(frame) + ":" + actionListText(*script));
    }
  }
  return result;
}

// "frame:actions" of every DoAction of a sprite.
std::vector<std::string> spriteScripts(const DefineSpriteTag& sprite) {
  std::vector<std::string> result;
  // framedTags has already dropped the ShowFrame tags and numbered the rest from 0, so these
  // entries compare directly with those of the main timeline.
  for (const FrameTag& entry : framedTags(sprite)) {
    if (const auto* script = dynamic_cast<const DoActionTag*>(entry.tag)) {
      result.push_back(std::to_string(entry.frame) + ":" + actionListText(*script));
    }
  }
  return result;
}

int showFrames(const ReadMovie& movie) {
  int count = 0;
  // The comparison adds 1 for a ShowFrame tag and 0 for any other.
  for (const auto& tag : movie.tags) count += tag->tagCode() == TagCode::ShowFrame;
  return count;
}

// ---------------------------------------------------------------------------------------
// SWF start actions

TEST(SwfStartActions, PauseOrStopComeBeforeTheTextFrame) {
  struct Case {
    const char* name;
    int32_t startAction;
    int32_t pauseMs;
    // Frames written before the movie's own last frame, and the scripts by frame.
    int frames;
    // Empty when the start action needs no script. Each entry is the frame index from 0, a colon
    // and the action list as text.
    std::vector<std::string> scripts;
  };
  // In the pause case the script compares the player's time with 1500. While the time is less,
  // "not" makes the condition false, so the jump over the next two actions is not taken, and
  // prevframe and play send the movie back to the empty frame. From 1500 ms on the jump skips both
  // and the movie runs on.
  const Case cases[] = {
      {"Automatic", MovieSettings::kPlayAutomatically, 1500, 0, {}},
      {"PauseOfZero", MovieSettings::kPlayAfterPause, 0, 0, {}},
      {"NegativePause", MovieSettings::kPlayAfterPause, -5, 0, {}},
      // Frame 1 stays empty; frame 2 goes back to it until 1500 ms have passed.
      {"Pause1500",
       MovieSettings::kPlayAfterPause,
       1500,
       2,
       {"1:gettime push(1500) less not if(2) prevframe play"}},
      {"StopOnFirstFrame", MovieSettings::kStopOnFirstFrame, 0, 1, {"0:stop"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document;
    document.movieSettings().setStartAction(c.startAction);
    document.movieSettings().setPauseTime(c.pauseMs);
    ScratchMovie movie(std::string("SwfStartActions_") + c.name);
    document.writeSwfStartActions(movie.writer);
    const ReadMovie read(movie.finish());
    // The extra one is the frame that closes the scratch movie itself. Pause1500 therefore reads
    // back as three ShowFrame tags, and the cases without a start script as one.
    EXPECT_EQ(showFrames(read), c.frames + 1);
    EXPECT_EQ(mainTimelineScripts(read), c.scripts);
  }
}

TEST(SwfStartActions, StopOnFirstFrameKeepsThePlayerFromTheNextFrame) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "no SWF checking tools";
  TextDocument document;
  document.movieSettings().setStartAction(MovieSettings::kStopOnFirstFrame);
  ScratchMovie movie("SwfStartActions_StopInPlayer");
  document.writeSwfStartActions(movie.writer);
  // The start actions have already closed the frame that holds the stop, so this trace belongs to
  // the frame after it. A player that obeys the stop does not get there, even when asked for six
  // frames.
  movie.writer.addTag(compileActionScript("trace(\"reached\");", 5));
  const fs::path& path = movie.finish();
  const ToolResult trace =
      runToolQuietly(shellQuoted(*tools / "swf-trace") + " " + shellQuoted(path) + " --frames 6" + playerTimeout());
  // Checked before the output, because a player that failed to run would print nothing either and
  // look like a pass.
  ASSERT_EQ(trace.exitCode, 0);
  EXPECT_EQ(trace.output, "");
}

// ---------------------------------------------------------------------------------------
// SWF end and loop actions

struct EndCase {
  // One row of settings with what the sprite should then hold. The FLA test further down fills the
  // same struct just to hand its settings to setEndAction, and leaves both expected lists empty.
  const char* name;
  int32_t endAction;
  int32_t loopMode;
  int32_t loopCount;
  // Index of the frame that gets the end script, which is also the number of text frames before
  // it. Looping adds one more frame behind it: with 4, the removals and the jump back stand in
  // frame 5.
  int32_t lastFrame;
  std::vector<std::string> scripts;
  std::vector<std::string> removals;
};

void setEndAction(TextDocument& document, const EndCase& c) {
  MovieSettings& settings = document.movieSettings();
  settings.setEndAction(c.endAction);
  // The address is set even for actions that take none. The unload cases expect empty pushes, so
  // an address leaking into them would show, and the same holds for the "_top" target in the load
  // cases.
  settings.setEndUrl(c.endAction == MovieSettings::kGetUrl ? "http://end.example/" : "next.swf");
  settings.setEndTarget("_top");
  // Neither is used by the end action.
  settings.setEndTargetExpression(true);
  settings.setEndUrlExpression(true);
  settings.setLoopMode(c.loopMode);
  settings.setLoopCount(c.loopCount);
}

TEST(SwfEndActions, EndAndLoopActionsFollowTheLastFrame) {
  // The counter goes up once per pass and the script stops when 2 is less than it. After the first
  // pass the counter is 1 and after the second 2, so the jump over stop is taken both times. After
  // the third it is 3 and the movie stops. A loop count of 2 thus means two repeats, three passes
  // in all.
  const std::string loop2 =
      "push(txfxloop) push(txfxloop) getvar push(1) add setvar push(2) push(txfxloop) getvar less not if(1) "
      "stop";
  // Cases that stop for good keep the text on the stage and expect no removals. Looping cases
  // expect both placed depths to be cleared in the frame after the script. A finite loop also
  // needs "goto(0) play" there, while an endless one leaves out the jump.
  const EndCase cases[] = {
      {"Stop", MovieSettings::kActionNone, MovieSettings::kLoopNone, 0, 4, {"4:stop"}, {}},
      {"StopAtZero", MovieSettings::kActionNone, MovieSettings::kLoopNone, 0, 0, {"0:stop"}, {}},
      {"GetUrl",
       MovieSettings::kGetUrl,
       MovieSettings::kLoopNone,
       0,
       4,
       {"4:geturl(http://end.example/,_top) stop"},
       {}},
      {"LoadMovie",
       MovieSettings::kLoadMovie,
       MovieSettings::kLoopNone,
       0,
       4,
       {"4:push(next.swf) push() geturl2(64) stop"},
       {}},
      {"UnloadMovie",
       MovieSettings::kUnloadMovie,
       MovieSettings::kLoopNone,
       0,
       4,
       {"4:push() push() geturl2(64) stop"},
       {}},
      {"Times2",
       MovieSettings::kActionNone,
       MovieSettings::kLoopTimes,
       2,
       4,
       {"4:" + loop2, "5:goto(0) play"},
       {"5:3", "5:7"}},
      {"Times2WithGetUrl",
       MovieSettings::kGetUrl,
       MovieSettings::kLoopTimes,
       2,
       4,
       {"4:geturl(http://end.example/,_top) " + loop2, "5:goto(0) play"},
       {"5:3", "5:7"}},
      // Forever without an end action: no script at all, only the removals.
      {"Forever", MovieSettings::kActionNone, MovieSettings::kLoopForever, 0, 4, {}, {"5:3", "5:7"}},
      {"ForeverWithGetUrl",
       MovieSettings::kGetUrl,
       MovieSettings::kLoopForever,
       0,
       4,
       {"4:geturl(http://end.example/,_top)"},
       {"5:3", "5:7"}},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document;
    setEndAction(document, c);
    // No item was built here, so the depths are listed by hand. Each one should come back as a
    // removal when the movie loops; two values with a gap show that the list itself is used and
    // not a range from 1.
    document.placedDepths() = {3, 7};
    // The sprite starts without frames, so a script expected in frame 4 also shows that the frames
    // before it are made.
    DefineSpriteTag sprite(1, 0);
    document.writeSwfEndActions(c.lastFrame, sprite);
    EXPECT_EQ(spriteScripts(sprite), c.scripts);
    EXPECT_EQ(removals(sprite), c.removals);
  }
}

// A text sprite that traces "pass" in its first frame and shows a square at depth 1 for
// four frames, then the document's end and loop actions; the player counts the passes.
TEST(SwfEndActions, TheTextPlaysAsOftenAsTheLoopSettingsSay) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "no SWF checking tools";
  struct Case {
    const char* name;
    int32_t loopMode;
    int32_t loopCount;
    // Passes start at frames 0, 6, 12, 18, 24, 30 and 36, so a run of 40 frames sees the first
    // frame of a seventh pass though not its end. Changing the length of a pass or the number of
    // frames traced changes the count expected for the endless loop.
    int passes;
  };
  // A pass is six frames: four of text, the end script's frame and the frame that clears
  // the stage; 40 frames hold seven of them.
  const Case cases[] = {
      {"None", MovieSettings::kLoopNone, 0, 1},
      {"Times2", MovieSettings::kLoopTimes, 2, 3},
      {"Times0", MovieSettings::kLoopTimes, 0, 1},
      {"Forever", MovieSettings::kLoopForever, 0, 7},
  };
  // The movies play together, in one batch.
  const fs::path folder = scratchFolder();
  // Kept in the order of the cases, because the results are matched to them by index after the
  // batch has run.
  std::vector<fs::path> movies;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document;
    document.movieSettings().setLoopMode(c.loopMode);
    // With a count of 0 the counter is already greater after the first pass, so Times0 plays once,
    // just like no loop at all.
    document.movieSettings().setLoopCount(c.loopCount);
    ScratchMovie movie(folder, std::string("SwfEndActions_Passes") + c.name);
    auto square = std::make_unique<DefineShapeTag>();
    square->setId(1);
    auto fill = std::make_unique<FillStyle>(false);
    fill->setSolidFill(SwfRgba(255, 0, 0, 255));
    // The rectangle is in twips, 20 to a pixel, so 800 makes a square of 40 pixels.
    square->makeRectangle(0, 0, 800, 800, std::move(fill), nullptr);
    movie.writer.addTag(std::move(square));

    auto sprite = std::make_unique<DefineSpriteTag>(2, 0);
    // The trace stands in frame 0, the frame a loop jumps back to, so it runs once for each pass.
    sprite->addTagToFrame(compileActionScript("trace(\"pass\");", 5), 0);
    auto place = std::make_unique<PlaceObject2Tag>();
    place->setCharacter(1);
    place->depth = 1;
    sprite->addTagToFrame(std::move(place), 0);
    // Without a tag the call only reaches out to frame 3, which gives the text its four frames, 0
    // to 3. The end script then goes into frame 4.
    sprite->addTagToFrame(nullptr, 3);
    // The square's depth has to be listed, as this list tells the end actions what to take off the
    // stage before frame 0 places the square again.
    document.placedDepths() = {1};
    document.writeSwfEndActions(4, *sprite);
    movie.writer.addTag(std::move(sprite));
    // The main timeline shows the sprite and has a single frame of its own; the loop runs on the
    // sprite's timeline. Depth 1 does not clash with the square's, since a sprite keeps its own
    // list of depths.
    auto placeText = std::make_unique<PlaceObject2Tag>();
    placeText->setCharacter(2);
    placeText->depth = 1;
    movie.writer.addTag(std::move(placeText));
    movies.push_back(movie.finish());
  }

  // One result comes back per movie, each from a run of 40 frames.
  const std::vector<TraceResult> traces = traceMovies(movies, 40);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    // A run that broke off could still have traced some passes, so the exit code is checked before
    // anything is counted.
    ASSERT_EQ(traces[i].exitCode, 0) << traces[i].errors;
    std::istringstream lines(traces[i].output);
    std::string line;
    int passes = 0;
    while (std::getline(lines, line)) passes += line == "pass";
    EXPECT_EQ(passes, cases[i].passes) << traces[i].output;
  }
}

// ---------------------------------------------------------------------------------------
// SWF stage button

struct ButtonCase {
  const char* name;
  MovieSettings::ActionKind kind;
  Action action;
  // The condition word of the button event: 0x0004 for a press, 0x0008 for a release, 0x0001 for
  // rolling over and 0x0002 for rolling out.
  uint16_t condition;
  std::string actions;
};

Action makeAction(int32_t type, int32_t targetType, std::string target, std::string url,
                  bool targetExpression = false, bool urlExpression = false) {
  // The pop-up settings stay at their defaults, so a caller that wants a pop-up window fills in
  // that member afterwards.
  Action action;
  action.type = type;
  action.targetType = targetType;
  action.target = std::move(target);
  action.url = std::move(url);
  action.targetExpression = targetExpression;
  action.urlExpression = urlExpression;
  return action;
}

const DefineButton2Tag* findButton(const ReadMovie& movie) {
  for (const auto& tag : movie.tags) {
    // The pointer leads into the movie's own tag list, so the ReadMovie has to outlive it. Passing
    // a temporary would leave it dangling.
    if (const auto* button = dynamic_cast<const DefineButton2Tag*>(tag.get())) return button;
  }
  return nullptr;
}

TEST(SwfMouseButton, EachMouseActionBecomesOneConditionOfTheButton) {
  using MS = MovieSettings;
  PopupSettings popup;
  popup.width = 300;
  popup.height = 200;
  // The expected link comes from the same function the document may use, so the pop-up cases only
  // show that the link is passed on unchanged. The check after the loop pins down how the link
  // itself begins.
  const std::string popupLink = popup.buildOpenScript("http://pop.example/");
  Action popupAction = makeAction(MS::kGetUrl, MS::kTargetPopup, "ignored", "http://pop.example/");
  popupAction.popup = popup;
  // Loading a movie into a pop-up is expected to give the same plain geturl as opening an address
  // there, and not a geturl2(64). In both cases the target text "ignored" must not appear in the
  // result.
  Action popupLoad = popupAction;
  popupLoad.type = MS::kLoadMovie;

  // With both texts fixed, opening an address takes the short geturl, which carries them inside
  // the action. Once an expression flag is set it becomes geturl2(0), which takes address and
  // target from the stack, and a getvar after a push turns a name into its value. Loading a movie
  // into a target uses geturl2(64) even when both texts are fixed.
  const ButtonCase cases[] = {
      {"GetUrlSelf", MS::kClick, makeAction(MS::kGetUrl, MS::kTargetSelf, "_self", "http://a.example/"),
       0x0004, "geturl(http://a.example/,_self)"},
      {"GetUrlSelfUrlExpression", MS::kClick,
       makeAction(MS::kGetUrl, MS::kTargetSelf, "_self", "where", false, true), 0x0004,
       "push(where) getvar push(_self) geturl2(0)"},
      // The fixed window names are never variables, even with the flag set.
      {"GetUrlBlankTargetExpression", MS::kRelease,
       makeAction(MS::kGetUrl, MS::kTargetBlank, "_blank", "http://b.example/", true, false), 0x0008,
       "push(http://b.example/) push(_blank) geturl2(0)"},
      {"GetUrlCustomTargetExpression", MS::kOut,
       makeAction(MS::kGetUrl, MS::kTargetCustom, "frameName", "http://c.example/", true, false), 0x0002,
       "push(http://c.example/) push(frameName) getvar geturl2(0)"},
      {"GetUrlParentTop", MS::kOver, makeAction(MS::kGetUrl, MS::kTargetTop, "_top", "http://t.example/"),
       0x0001, "geturl(http://t.example/,_top)"},
      // A target type the page never stores has no window name.
      {"GetUrlUnknownTarget", MS::kClick, makeAction(MS::kGetUrl, 3, "lost", "http://u.example/"), 0x0004,
       "geturl(http://u.example/,)"},
      {"LoadMovieCustom", MS::kOver, makeAction(MS::kLoadMovie, MS::kTargetCustom, "holder", "movie.swf"),
       0x0001, "push(movie.swf) push(holder) geturl2(64)"},
      {"LoadMovieBothExpressions", MS::kRelease,
       makeAction(MS::kLoadMovie, MS::kTargetCustom, "clip", "file", true, true), 0x0008,
       "push(file) getvar push(clip) getvar geturl2(64)"},
      {"LoadMovieParent", MS::kClick, makeAction(MS::kLoadMovie, MS::kTargetParent, "_parent", "m.swf"),
       0x0004, "push(m.swf) push(_parent) geturl2(64)"},
      {"GetUrlPopup", MS::kClick, popupAction, 0x0004, "geturl(" + popupLink + ",)"},
      {"LoadMoviePopup", MS::kOut, popupLoad, 0x0002, "geturl(" + popupLink + ",)"},
  };
  for (const ButtonCase& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document;
    ASSERT_TRUE(document.setMovieSize(320, 240));
    // action() hands back a reference, so this replaces the settings of the one mouse event under
    // test and leaves the other three without an action.
    document.movieSettings().action(c.kind) = c.action;
    ScratchMovie movie(std::string("SwfMouseButton_") + c.name);
    // The counter holds the last id used. Starting from 4, the hit shape takes 5 and the button 6,
    // and the counter is left at 6 for the caller to go on from.
    uint16_t ids = 4;
    EXPECT_TRUE(document.defineSwfMouseButton(movie.writer, ids));
    EXPECT_EQ(document.hitShapeId(), 5);
    EXPECT_EQ(document.buttonId(), 6);
    EXPECT_EQ(ids, 6);
    const ReadMovie read(movie.finish());
    const DefineButton2Tag* button = findButton(read);
    ASSERT_NE(button, nullptr);
    // A single entry also proves that the events without an action add no empty handlers. The
    // ASSERT matters because the next line reads the first action list.
    ASSERT_EQ(button->conditions(), std::vector<uint16_t>{c.condition});
    EXPECT_EQ(actionListText(*button->actionLists().at(0)), c.actions);
  }
  // rfind with position 0 can match only at the start, so a result of 0 means the link begins with
  // this text; what follows the height is left open.
  EXPECT_EQ(popupLink.rfind("javascript:BX_Popup('http://pop.example/','thewin','width=300,height=200", 0),
            0u);
}

TEST(SwfMouseButton, HitAreaCoversTheStageAndHandlersComeInFixedOrder) {
  TextDocument document;
  ASSERT_TRUE(document.setMovieSize(400, 300));
  // The actions are set in the order release, out, over, click, which differs from the order
  // expected in the tag, so the result cannot simply mirror the order of the calls.
  MovieSettings& settings = document.movieSettings();
  settings.action(MovieSettings::kRelease) =
      makeAction(MovieSettings::kGetUrl, MovieSettings::kTargetBlank, "_blank", "http://r/");
  settings.action(MovieSettings::kOut) =
      makeAction(MovieSettings::kGetUrl, MovieSettings::kTargetBlank, "_blank", "http://o/");
  settings.action(MovieSettings::kOver) =
      makeAction(MovieSettings::kGetUrl, MovieSettings::kTargetBlank, "_blank", "http://v/");
  settings.action(MovieSettings::kClick) =
      makeAction(MovieSettings::kGetUrl, MovieSettings::kTargetBlank, "_blank", "http://p/");
  ScratchMovie movie("SwfMouseButton_Order");
  uint16_t ids = 0;
  ASSERT_TRUE(document.defineSwfMouseButton(movie.writer, ids));
  const ReadMovie read(movie.finish());

  const DefineButton2Tag* button = findButton(read);
  ASSERT_NE(button, nullptr);
  // Ids start from 0 here, so the hit shape becomes 1 and the button 2.
  EXPECT_EQ(button->getId(), 2);
  // Press, roll over, roll out, release. The first and last lists are checked by their addresses
  // below, which ties the conditions to the right actions.
  EXPECT_EQ(button->conditions(), (std::vector<uint16_t>{0x0004, 0x0001, 0x0002, 0x0008}));
  ASSERT_EQ(button->actionLists().size(), 4u);
  EXPECT_EQ(actionListText(*button->actionLists()[0]), "geturl(http://p/,_blank)");
  EXPECT_EQ(actionListText(*button->actionLists()[3]), "geturl(http://r/,_blank)");
  // The only record is for the hit test state, so the button reacts to the mouse over its area and
  // draws nothing on top of the text.
  ASSERT_EQ(button->records().size(), 1u);
  const ButtonRecord& record = *button->records()[0];
  EXPECT_EQ(record.states, ButtonRecord::hitTestState);
  EXPECT_EQ(record.characterId, 1);
  EXPECT_EQ(record.depth, 1);

  const DefineShapeTag* hitArea = nullptr;
  for (const auto& tag : read.tags) {
    // The tag code has settled the type, so a static_cast is enough here.
    if (tag->tagCode() == TagCode::DefineShape) hitArea = static_cast<const DefineShapeTag*>(tag.get());
  }
  ASSERT_NE(hitArea, nullptr);
  EXPECT_EQ(hitArea->getId(), 1);
  ASSERT_NE(hitArea->bounds(), nullptr);
  // Bounds are in twips, 20 to a pixel: 400 pixels give 8000 and 300 give 6000.
  EXPECT_EQ(hitArea->bounds()->xmax, 8000);
  EXPECT_EQ(hitArea->bounds()->ymax, 6000);
}

TEST(SwfMouseButton, NoMouseActionNoButton) {
  TextDocument document;
  // An id left over from an earlier build. It has to be reset to 0 when no button is defined, or a
  // later step could place a character this movie does not contain.
  document.setButtonId(9);
  ScratchMovie movie("SwfMouseButton_None");
  uint16_t ids = 3;
  // No ids may be used up when nothing is written, hence the unchanged counter on the next line.
  EXPECT_FALSE(document.defineSwfMouseButton(movie.writer, ids));
  EXPECT_EQ(ids, 3);
  EXPECT_EQ(document.buttonId(), 0);
  DefineSpriteTag sprite(1, 0);
  uint16_t depths = 2;
  // Without a button the call must leave both the sprite and the depth counter alone, so callers
  // can make it whether or not there is a mouse action.
  document.placeMouseActionButton(0, sprite, depths);
  EXPECT_TRUE(sprite.controlTags().empty());
  EXPECT_EQ(depths, 2);
  const ReadMovie read(movie.finish());
  EXPECT_EQ(findButton(read), nullptr);
}

TEST(SwfMouseButton, ClickTagRunsOnTheClickEventsOnly) {
  TextDocument document;
  MovieSettings& settings = document.movieSettings();
  // All four events ask for clickTAG, yet two handlers are expected, so the choice of events has
  // to come from the document and not from the settings.
  for (const auto kind :
       {MovieSettings::kClick, MovieSettings::kOver, MovieSettings::kOut, MovieSettings::kRelease}) {
    settings.action(kind).type = MovieSettings::kClickTag;
  }
  ScratchMovie movie("SwfMouseButton_ClickTag");
  uint16_t ids = 0;
  ASSERT_TRUE(document.defineSwfMouseButton(movie.writer, ids));
  const ReadMovie read(movie.finish());
  const DefineButton2Tag* button = findButton(read);
  ASSERT_NE(button, nullptr);
  // Press and release; hovering opens nothing.
  ASSERT_EQ(button->conditions(), (std::vector<uint16_t>{0x0004, 0x0008}));
  for (const auto& list : button->actionLists()) {
    // The compiled script names its strings through a constant pool.
    std::string text;
    // The pool's strings are put in front of the action text, so the searches below find them
    // whether an action carries a string itself or refers to it by its index in the pool.
    for (const auto& action : list->actions()) {
      if (const auto* pool = dynamic_cast<const ActionConstantPool*>(action.get())) {
        for (const auto& constant : pool->constants) text += constant + " ";
      }
    }
    text += actionListText(*list);
    // Both address prefixes are tested before the page's address is opened in a new window.
    EXPECT_NE(text.find("http:"), std::string::npos) << text;
    EXPECT_NE(text.find("https:"), std::string::npos) << text;
    EXPECT_NE(text.find("_blank"), std::string::npos) << text;
    // The address is known only when the movie runs, so it has to be opened by the action that
    // takes it from the stack.
    EXPECT_NE(text.find("geturl2(0)"), std::string::npos) << text;
  }
}

// The host page names the click-through address in the movie's clickTAG parameter; a click
// on the stage opens it when it is a web address and does nothing for any other scheme.
TEST(SwfMouseButton, ClickTagOpensOnlyWebAddressesInThePlayer) {
  const auto tools = swfCheckTools();
  if (!tools) GTEST_SKIP() << "no SWF checking tools";
  // A script run by node that plays the movie with one parameter, clicks the stage and prints what
  // happened.
  const fs::path clicker = fs::path(QUILLORA_TESTS_FOLDER) / "engine" / "player" / "stage_click.js";
  ASSERT_TRUE(fs::exists(clicker));

  TextDocument document;
  ASSERT_TRUE(document.setMovieSize(320, 240));
  document.movieSettings().setClickAction(MovieSettings::kClickTag);
  ScratchMovie movie("SwfMouseButton_ClickTagInPlayer");
  uint16_t ids = 0;
  ASSERT_TRUE(document.defineSwfMouseButton(movie.writer, ids));
  // defineSwfMouseButton only defines the button. It is put on the main timeline by hand, so the
  // test needs no text sprite.
  auto place = std::make_unique<PlaceObject2Tag>();
  place->setCharacter(document.buttonId());
  place->depth = 1;
  movie.writer.addTag(std::move(place));
  // Shows that the parameter arrived.
  movie.writer.addTag(compileActionScript("trace(\"clickTAG=\" + _root.clickTAG);", 5));
  const fs::path& path = movie.finish();

  struct Case {
    // A whole "name=value" pair as it is handed to the script. The last case uses another name, so
    // clickTAG itself stays undefined.
    const char* parameter;
    // The line traced by the movie. It shows that a refused address did reach the movie, so that
    // "nothing opened" is not just a lost parameter.
    const char* seen;
    const char* opened;  // what the movie asked the browser to open, or nothing
  };
  const Case cases[] = {
      {"clickTAG=http://ad.example/landing?id=1", "clickTAG=http://ad.example/landing?id=1",
       "opened: http://ad.example/landing?id=1 _blank\n"},
      {"clickTAG=https://ad.example/landing", "clickTAG=https://ad.example/landing",
       "opened: https://ad.example/landing _blank\n"},
      {"clickTAG=javascript:alert(1)", "clickTAG=javascript:alert(1)", ""},
      {"clickTAG=ftp://ad.example/", "clickTAG=ftp://ad.example/", ""},
      // Undefined reads as an empty text in a movie of version 5.
      {"other=http://ad.example/", "clickTAG=", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.parameter);
    // The parameter stands in single quotes so that the shell leaves characters such as "?" and
    // the parentheses alone; a new case must therefore not contain a single quote. Error output is
    // merged in, so it shows in the failure message.
    const ToolResult run = runTool("node " + shellQuoted(clicker) + " " + shellQuoted(*tools) + " " +
                                   shellQuoted(path) + " --timeout=" + std::to_string(playerSeconds()) + " '" +
                                   c.parameter + "' 2>&1");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The whole output is compared. For a web address it is the traced line, one "opened:" line
    // and the count of navigation requests, which stays at 0. For any other scheme the middle line
    // is missing.
    EXPECT_EQ(run.output, std::string(c.seen) + "\n" + c.opened + "navigation requests: 0\n");
  }
}

TEST(SwfMouseButton, ButtonIsPlacedAboveEveryItemInTheFirstFrame) {
  TextDocument document;
  document.movieSettings().setClickAction(MovieSettings::kGetUrl);
  ScratchMovie movie("SwfMouseButton_Placement");
  uint16_t ids = 0;
  ASSERT_TRUE(document.defineSwfMouseButton(movie.writer, ids));
  // The ids 1 and 2 went to the hit shape and the button, so the sprite becomes 3.
  DefineSpriteTag sprite(++ids, 0);
  // Three items already took depths 1 to 3, the last one starting in frame 5.
  for (uint16_t depth = 1; depth <= 3; ++depth) {
    auto place = std::make_unique<PlaceObject2Tag>();
    place->setCharacter(1);
    place->depth = depth;
    // The first two items start in frame 0 and the third in frame 5, so a button merely appended
    // to the end of the sprite would land in the wrong frame.
    sprite.addTagToFrame(std::move(place), depth == 3 ? 5 : 0);
  }
  // The last depth in use. The button takes the next one, 4, which puts it above the third item
  // although that item appears later.
  uint16_t depths = 3;
  document.placeMouseActionButton(0, sprite, depths);
  EXPECT_EQ(depths, 4);
  const std::vector<FrameTag> tags = framedTags(sprite);
  // Index 2 follows the two items of frame 0 and comes before the item of frame 5, which moves to
  // index 3. The cast gives null if some other kind of tag stands there.
  const auto* button = dynamic_cast<const PlaceObject2Tag*>(tags.at(2).tag);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(tags.at(2).frame, 0);
  EXPECT_EQ(button->characterId(), document.buttonId());
  EXPECT_EQ(button->depth, 4);
  movie.finish();
}

// ---------------------------------------------------------------------------------------
// FLA start, end and mouse actions

std::string lines(const std::vector<std::string>& list) {
  std::string text;
  // Each line gets its own line break, the last one too, so expected texts end in one and a script
  // without lines gives an empty text.
  for (const auto& line : list) text += line + "\n";
  return text;
}

std::string scriptOf(const CPicFrame& frame) {
  return lines(frame.script().lines());
}

TEST(FlaStartActions, PauseOrStopMakeTheStartActionsLayer) {
  struct Case {
    const char* name;
    int32_t startAction;
    int32_t pauseMs;
    // The number of frames the start actions take up, which is also the number of keyframes on
    // their layer: none, one for the stop, two for the pause.
    int32_t result;
    // The pause needs an empty first keyframe, because the script in the second one sends the
    // movie back there until the time is up.
    std::vector<std::string> scripts;  // per keyframe of "Start Actions"
  };
  const Case cases[] = {
      {"Automatic", MovieSettings::kPlayAutomatically, 1000, 0, {}},
      {"PauseOfZero", MovieSettings::kPlayAfterPause, 0, 0, {}},
      {"Pause1000",
       MovieSettings::kPlayAfterPause,
       1000,
       2,
       {"", "if (getTimer() < 1000) {\nprevFrame();\nplay();\n}\n"}},
      {"Stop", MovieSettings::kStopOnFirstFrame, 0, 1, {"stop();\n"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document;
    document.movieSettings().setStartAction(c.startAction);
    document.movieSettings().setPauseTime(c.pauseMs);
    FlaDocumentV5 fla;
    FlaTimeline& timeline = *fla.getPage(0)->timeline();
    EXPECT_EQ(document.writeFlaStartActions(timeline), c.result);
    if (c.scripts.empty()) {
      // Without a start script not even an empty layer may be added. There is then no layer to
      // look at, so the case ends here.
      EXPECT_TRUE(timeline.layers().empty());
      continue;
    }
    ASSERT_EQ(timeline.layers().size(), 1u);
    const CPicLayer& layer = *timeline.layers()[0];
    EXPECT_EQ(layer.name(), "Start Actions");
    ASSERT_EQ(layer.frames().size(), c.scripts.size());
    for (size_t i = 0; i < c.scripts.size(); ++i) {
      EXPECT_EQ(scriptOf(*layer.frames()[i]), c.scripts[i]);
      // No extra frames means that each keyframe lasts exactly one frame, which keeps the returned
      // count equal to the length of the layer.
      EXPECT_EQ(layer.frames()[i]->extraFrames(), 0);
    }
  }
}

TEST(FlaEndActions, ScriptStandsAfterTheTextOnTheEndActionsLayer) {
  struct Case {
    const char* name;
    int32_t endAction;
    int32_t loopMode;
    int32_t loopCount;
    // The number of text frames before the script. With 10, an empty keyframe covers those ten
    // frames and the script's keyframe follows, written "10,1".
    int32_t lastFrame;
    // "name:keyframe spans" of each layer added, then the script of the script keyframe.
    std::vector<std::string> layers;
    // In the counted loop fxloop goes up before it is compared. With a count of 2 it is 1 and then
    // 2, both less than 3, so the text plays again; at 3 the script stops, which makes three
    // passes.
    std::string script;
  };
  const Case cases[] = {
      {"Stop",
       MovieSettings::kActionNone,
       MovieSettings::kLoopNone,
       0,
       10,
       {"End Actions:10,1"},
       "stop();\n"},
      // Without frames the script goes into the only keyframe.
      {"StopAtZero",
       MovieSettings::kActionNone,
       MovieSettings::kLoopNone,
       0,
       0,
       {"End Actions:1"},
       "stop();\n"},
      {"GetUrl",
       MovieSettings::kGetUrl,
       MovieSettings::kLoopNone,
       0,
       10,
       {"End Actions:10,1", "Layer 2:"},
       "getURL( \"http://end.example/\", \"_top\");\nstop();\n"},
      {"LoadMovie",
       MovieSettings::kLoadMovie,
       MovieSettings::kLoopNone,
       0,
       3,
       {"End Actions:3,1", "Layer 2:"},
       "loadMovie( \"next.swf\", \"\");\nstop();\n"},
      {"Unload",
       MovieSettings::kUnloadMovie,
       MovieSettings::kLoopNone,
       0,
       3,
       {"End Actions:3,1", "Layer 2:"},
       "unloadMovie( \"\");\nstop();\n"},
      // Plays three times, as the movie does.
      {"Times2",
       MovieSettings::kActionNone,
       MovieSettings::kLoopTimes,
       2,
       10,
       {"End Actions:10,1"},
       "fxloop = fxloop + 1;\nif (fxloop < 3) {\ngotoAndPlay(1);\n} else {\nstop();\n}\n"},
      {"Forever", MovieSettings::kActionNone, MovieSettings::kLoopForever, 0, 10, {"End Actions:10,1,1"}, ""},
      {"ForeverWithEndAction",
       MovieSettings::kUnloadMovie,
       MovieSettings::kLoopForever,
       0,
       10,
       {"End Actions:10,1", "Layer 2:1"},
       "unloadMovie( \"\");\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TextDocument document;
    // Only the settings are read from this value, so its two lists of expected SWF results stay
    // empty.
    setEndAction(document, {c.name, c.endAction, c.loopMode, c.loopCount, c.lastFrame, {}, {}});
    FlaDocumentV5 fla;
    FlaSymbol& symbol = *fla.addSymbol();
    document.writeFlaEndActions(c.lastFrame, symbol);
    std::vector<std::string> layers;
    for (const auto& layer : symbol.timeline()->layers()) {
      std::string entry = layer->name() + ":";
      for (size_t i = 0; i < layer->frames().size(); ++i) {
        // Spans are joined by commas, so keyframes of 10 and 1 frames read "End Actions:10,1", and
        // a layer without keyframes ends right after its colon.
        entry += (i ? "," : "") + std::to_string(layer->frames()[i]->frameSpan());
      }
      layers.push_back(entry);
    }
    EXPECT_EQ(layers, c.layers);
    const CPicLayer& endLayer = *symbol.timeline()->layers().at(0);
    // With text frames, keyframe 0 is the empty one that covers them and the script stands in
    // keyframe 1. Without any, the script's keyframe is the first and only one.
    const size_t scriptFrame = c.lastFrame > 0 ? 1 : 0;
    EXPECT_EQ(scriptOf(*endLayer.frames().at(scriptFrame)), c.script);
  }
}

TEST(FlaMouseButton, ButtonSymbolHitFrameCoversTheStage) {
  resetFlaCounters();
  TextDocument document;
  FlaDocumentV7 fla;
  // The size is set on the FLA document itself, and the hit rectangle below is expected to follow
  // it.
  fla.setSize(400, 300, FlaDocument::kPixels);
  // With no mouse action the call returns 0 and must not leave an unused symbol behind.
  EXPECT_EQ(document.defineFlaMouseButton(fla), 0);
  EXPECT_TRUE(fla.symbols().empty());

  // One action on any of the mouse events is reason enough for the button; here it is rolling
  // over.
  document.movieSettings().setOverAction(MovieSettings::kGetUrl);
  const uint16_t id = document.defineFlaMouseButton(fla);
  ASSERT_EQ(fla.symbols().size(), 1u);
  const FlaSymbol& symbol = *fla.symbols()[0];
  EXPECT_EQ(id, symbol.getId());
  EXPECT_EQ(document.buttonId(), id);
  EXPECT_EQ(symbol.kind(), FlaSymbol::kButton);
  ASSERT_EQ(symbol.timeline()->layers().size(), 1u);
  const CPicLayer& layer = *symbol.timeline()->layers()[0];
  ASSERT_EQ(layer.frames().size(), 2u);
  // Up, over and down are one empty keyframe; the hit frame is the fourth.
  EXPECT_EQ(layer.frames()[0]->frameSpan(), 3);
  EXPECT_TRUE(layer.frames()[0]->shape().empty());
  const FlaShape& hit = layer.frames()[1]->shape();
  // Four edges and one fill make the filled rectangle that catches the mouse.
  ASSERT_EQ(hit.edges().size(), 4u);
  EXPECT_EQ(hit.fillStyles().size(), 1u);
  EXPECT_NE(dumpFlaDocument(fla).find("symbol " + std::to_string(id)), std::string::npos);
  // The rectangle runs over twice the stage's twips, the FLA shape unit.
  std::string shapeDump = dumpFlaTimeline(*symbol.timeline(), &fla);
  // 400 pixels are 8000 twips, and twice that is 16000. In the same way the height of 300 pixels
  // gives 12000.
  EXPECT_NE(shapeDump.find("16000"), std::string::npos) << shapeDump;
  EXPECT_NE(shapeDump.find("12000"), std::string::npos) << shapeDump;
}

TEST(FlaMouseButton, HandlersInPressReleaseOverOutOrder) {
  TextDocument document;
  MovieSettings& settings = document.movieSettings();
  // Set out of order on purpose: out, over, release, click. The script has to come out as press,
  // release, rollOver, which also differs from the order of the conditions in the SWF button. The
  // rollOut handler drops out because its only action is clickTAG.
  settings.action(MovieSettings::kOut).type = MovieSettings::kClickTag;
  settings.action(MovieSettings::kOver) =
      makeAction(MovieSettings::kLoadMovie, MovieSettings::kTargetCustom, "x", "over.swf");
  settings.action(MovieSettings::kRelease).type = MovieSettings::kClickTag;
  settings.action(MovieSettings::kClick) =
      makeAction(MovieSettings::kGetUrl, MovieSettings::kTargetSelf, "_self", "http://press.example/");
  // No button symbol is defined in this test, so the id is given directly; the placed button has
  // to refer to it.
  document.setButtonId(7);
  FlaDocumentV5 fla;
  CPicFrame& keyframe = *fla.getPage(0)->timeline()->addLayer()->addFrame();
  document.writeFlaMouseButtonScript(keyframe);
  // One placed button carries all the handlers in a single script, rather than one button for each
  // event.
  ASSERT_EQ(keyframe.buttons().size(), 1u);
  const CPicButton& button = *keyframe.buttons()[0];
  EXPECT_EQ(button.symbolId(), 7);
  // Roll-out with clickTAG opens nothing, as in the movie.
  EXPECT_EQ(lines(button.script().lines()),
            "on (press) {\n"
            "getURL (\"http://press.example/\", \"_self\");\n"
            "}\n"
            "on (release) {\n"
            "if(_root.clickTAG.substr(0,5)==\"http:\" || _root.clickTAG.substr(0,6)==\"https:\") {\n"
            "getURL(_root.clickTAG, \"_blank\");\n"
            "}\n"
            "}\n"
            "on (rollOver) {\n"
            "loadMovie (\"over.swf\", \"x\");\n"
            "}\n");
}

// An address with quotes, backslashes and line breaks stays inside its string in every
// script the FLA gets: nothing of it becomes a statement.
TEST(FlaScripts, AddressesStayInsideTheirStrings) {
  // The text would close the string and the call, add a statement, comment out the rest and end in
  // a backslash with a line break, if it were copied as it stands.
  const std::string hostile = "a\"); _root.x = 1; //\\\r\nb";
  // The same text as it should appear in the script: the quote and the backslash each get a
  // backslash in front, and carriage return and line feed become the two-character forms \r and
  // \n.
  const std::string inside = "a\\\"); _root.x = 1; //\\\\\\r\\nb";
  TextDocument document;
  MovieSettings& settings = document.movieSettings();
  // The same text serves as target and address, because both end up between quotes in the script.
  settings.action(MovieSettings::kClick) =
      makeAction(MovieSettings::kGetUrl, MovieSettings::kTargetCustom, hostile, hostile);
  settings.action(MovieSettings::kOver) =
      makeAction(MovieSettings::kLoadMovie, MovieSettings::kTargetCustom, "x", hostile);
  settings.setEndAction(MovieSettings::kGetUrl);
  settings.setEndUrl(hostile);
  settings.setEndTarget(hostile);
  FlaDocumentV5 fla;
  CPicFrame& keyframe = *fla.getPage(0)->timeline()->addLayer()->addFrame();
  document.writeFlaMouseButtonScript(keyframe);
  ASSERT_EQ(keyframe.buttons().size(), 1u);
  EXPECT_EQ(lines(keyframe.buttons()[0]->script().lines()), "on (press) {\ngetURL (\"" + inside + "\", \"" +
                                                                inside +
                                                                "\");\n}\n"
                                                                "on (rollOver) {\nloadMovie (\"" +
                                                                inside + "\", \"x\");\n}\n");
  FlaSymbol& symbol = *fla.addSymbol();
  // With no text frames the script goes into the first keyframe, which is the one read below.
  document.writeFlaEndActions(0, symbol);
  EXPECT_EQ(scriptOf(*symbol.timeline()->layers().at(0)->frames().at(0)),
            "getURL( \"" + inside + "\", \"" + inside + "\");\nstop();\n");
}

// What an action list asks the player to open or load, followed through its pushes: each
// value a text or the variable a text names.
struct UrlCall {
  std::string url;
  // Set when the text is the name of a variable whose value is used, so that opening "where" and
  // opening the value of where do not compare as equal.
  bool urlVariable = false;
  std::string target;
  bool targetVariable = false;
  int method = 0;  // GetURL2's byte; a GetURL opens as GetURL2 with 0 does

  // Compares all five members, which lets whole lists of calls be compared with EXPECT_EQ.
  bool operator==(const UrlCall&) const = default;
};

// The test framework prints values with this operator when a comparison fails; "var" marks a text
// that names a variable.
std::ostream& operator<<(std::ostream& out, const UrlCall& call) {
  return out << (call.urlVariable ? "var " : "") << call.url << ", " << (call.targetVariable ? "var " : "")
             << call.target << ", method " << call.method;
}

std::vector<UrlCall> urlCalls(const DoActionTag& script) {
  // What the player would have on its stack at this point, kept as text: either a fixed string or
  // the name of a variable whose value is not known here.
  struct Value {
    std::string text;
    bool variable = false;
  };
  std::vector<Value> stack;
  std::vector<std::string> pool;
  std::vector<UrlCall> calls;
  // An empty stack gives an empty fixed text, so a script that pushes too little ends in a
  // mismatch and not in a read from an empty vector.
  const auto pop = [&] {
    Value top;
    if (!stack.empty()) {
      top = stack.back();
      stack.pop_back();
    }
    return top;
  };
  // The actions are followed in order without jumps. Those that have no branch here, such as the
  // stop after an end action, leave the stack as it is.
  for (const auto& action : script.actions()) {
    if (const auto* constants = dynamic_cast<const ActionConstantPool*>(action.get())) {
      // A new pool replaces the earlier one, and the pushes that follow count their indexes in it.
      pool = constants->constants;
    } else if (const auto* push = dynamic_cast<const ActionPush*>(action.get())) {
      for (const ActionPush::Entry& entry : push->entries) {
        // Pooled entries hold an index where others hold their text. An index beyond the pool
        // falls back to the entry's own text, so nothing is read past the end.
        const bool pooled = entry.type == ActionPush::Constant8 || entry.type == ActionPush::Constant16;
        stack.push_back({pooled && entry.integer < pool.size() ? pool[entry.integer] : entry.text});
      }
    } else if (const auto* url = dynamic_cast<const ActionGetURL*>(action.get())) {
      // This action carries both texts itself and takes nothing from the stack. Method 0 makes it
      // equal to a geturl2(0) with the same two fixed texts.
      calls.push_back({url->url, false, url->target, false, 0});
    } else if (const auto* url2 = dynamic_cast<const ActionGetURL2*>(action.get())) {
      // The address is pushed first and the target second, so the target is on top and has to come
      // off first.
      const Value target = pop();
      const Value address = pop();
      calls.push_back({address.text, address.variable, target.text, target.variable, url2->method});
    } else if (action->actionCode() == ActionCode::GetVariable) {
      // The name on top is replaced by a value marked as variable: "push(where) getvar" leaves the
      // text "where" with the mark set.
      stack.push_back({pop().text, true});
    } else if (action->actionCode() == ActionCode::Add2 || action->actionCode() == ActionCode::StringAdd) {
      // The right operand was pushed last. Swapping the two pops would join the pieces of a split
      // address in the wrong order.
      const Value right = pop();
      const Value left = pop();
      // Fixed pieces join to one text, which is how a long address written in several strings
      // comes back whole. With a variable on either side the result cannot be known, and "?"
      // stands for it, so that it does not match an ordinary address.
      stack.push_back({left.variable || right.variable ? "?" : left.text + right.text});
    }
  }
  return calls;
}

// The script compiled by the project's own compiler for the version: its bytes.
std::vector<uint8_t> compiledScript(const std::vector<std::string>& lines, int32_t version) {
  std::string source;
  for (const std::string& line : lines) source += line + "\n";
  const std::unique_ptr<IActionScriptCompiler> compiler = createActionScriptCompiler();
  // Null when the source does not parse; the compiler then holds the message and the line.
  const std::unique_ptr<SyntaxNode> tree = compiler->compile(source.c_str());
  if (!tree) {
    // The function returns a value, so it cannot use the ASSERT macros. It records the failure
    // together with the source and returns no bytes.
    ADD_FAILURE() << compiler->errorMessage() << " in line " << compiler->errorLine() << ":\n" << source;
    return {};
  }
  // generate works on the parsed tree and returns the number of bytes. copyCode fills a buffer of
  // that size, so the three calls have to come in this order.
  const int32_t size = compiler->generate(tree.get(), version);
  if (size <= 0) {
    ADD_FAILURE() << compiler->errorMessage() << ":\n" << source;
    return {};
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  compiler->copyCode(bytes.data());
  return bytes;
}

std::unique_ptr<DoActionTag> parsedActions(std::span<const uint8_t> actions, int32_t version) {
  // The bytes are wrapped in a movie of one frame and read back, so that both sides of a
  // comparison pass through the same reader.
  auto script = doActionFromMovie(oneFrameActionMovie(actions, version));
  if (!script) ADD_FAILURE() << "the compiled actions do not read back";
  // Callers dereference the result at once, so after a failure they get an empty action list and
  // not a null pointer. The failure is already recorded by then.
  return script ? std::move(script) : std::make_unique<DoActionTag>();
}

// The movie's own actions as the player reads them (texts encoded for the version).
std::unique_ptr<DoActionTag> writtenActions(DoActionTag& actions, int32_t version) {
  // The buffer is told the version because the encoding of texts depends on it: from SWF 6 on they
  // are UTF-8.
  SwfOutputBuffer written(static_cast<uint8_t>(version));
  actions.writeActions(written, false);
  return parsedActions(written.bytes(), version);
}

// A compiled button script's handlers by condition word: each record says how far the next
// one is (0 for the last), its conditions, then its actions.
std::map<uint16_t, std::unique_ptr<DoActionTag>> compiledHandlers(const std::vector<uint8_t>& records,
                                                                  int32_t version) {
  std::map<uint16_t, std::unique_ptr<DoActionTag>> handlers;
  // Each record starts with four bytes, two for the distance and two for the conditions, so fewer
  // than four bytes left cannot hold another one.
  for (size_t at = 0; at + 4 <= records.size();) {
    // Both words have their low byte first: the bytes 0x20 0x00 give 32. The distance counts from
    // the start of this record.
    const size_t next = records[at] | records[at + 1] << 8;
    const auto condition = static_cast<uint16_t>(records[at + 2] | records[at + 3] << 8);
    // The last record runs to the end of the data. For the others the distance is cut off at the
    // end of the data, so a distance that is too large does not reach past it.
    const size_t end = next == 0 ? records.size() : std::min(records.size(), at + next);
    // The four bytes at the start are left out on both counts: a record at 0 with a distance of 32
    // has its 28 bytes of actions from byte 4 on.
    handlers[condition] = parsedActions(std::span(records).subspan(at + 4, end - at - 4), version);
    if (next == 0) break;
    at += next;
  }
  return handlers;
}

// Every script the document gets, compiled by the project's own compiler, asks for what the
// movie's own actions ask for: the same address, window, clip or level, a variable's value
// where the action takes one, the pop-up link, and the same GetURL2 flags.
TEST(FlaScripts, CompiledTheyAskForWhatTheMovieDoes) {
  using MS = MovieSettings;
  // The target text is set but should not be used, since the window's name comes with the pop-up
  // link.
  Action popup = makeAction(MS::kGetUrl, MS::kTargetPopup, "ignored", "http://pop.example/");
  popup.popup.width = 300;
  popup.popup.height = 200;
  Action popupLoad = popup;
  popupLoad.type = MS::kLoadMovie;
  // A piece of a string to each line of the handler, with a quote, a backslash and é.
  const std::string longAddress = "http://long.example/\"\\\xE9" + std::string(600, 'x');
  struct Row {
    const char* name;
    Action action;
    // For actions that exist only as an end action, so the mouse events skip the row.
    bool endOnly = false;
  };
  const Row rows[] = {
      {"get URL, custom target", makeAction(MS::kGetUrl, MS::kTargetCustom, "frameA", "http://a.example/")},
      // The window is the type's, whatever the text holds.
      {"get URL, blank with an empty text",
       makeAction(MS::kGetUrl, MS::kTargetBlank, "", "http://b.example/")},
      {"get URL, top with another text", makeAction(MS::kGetUrl, MS::kTargetTop, "x", "http://t.example/")},
      {"get URL, address from a variable",
       makeAction(MS::kGetUrl, MS::kTargetSelf, "_self", "whereTo", false, true)},
      {"get URL, window from a variable",
       makeAction(MS::kGetUrl, MS::kTargetCustom, "window name", "http://w.example/", true, false)},
      {"get URL, both from variables",
       makeAction(MS::kGetUrl, MS::kTargetCustom, "_root.w", "_root.u", true, true)},
      {"get URL, an unknown target type", makeAction(MS::kGetUrl, 3, "lost", "http://u.example/")},
      {"get URL, a long address", makeAction(MS::kGetUrl, MS::kTargetCustom, "_parent", longAddress)},
      {"get URL, pop-up window", popup},
      {"load movie into level 5", makeAction(MS::kLoadMovie, MS::kTargetCustom, "_level5", "level.swf")},
      {"load movie into a clip", makeAction(MS::kLoadMovie, MS::kTargetParent, "", "clip.swf")},
      {"load movie, both from variables",
       makeAction(MS::kLoadMovie, MS::kTargetCustom, "holder", "file", true, true)},
      {"load movie, a long address", makeAction(MS::kLoadMovie, MS::kTargetCustom, "_level2", longAddress)},
      {"load movie, pop-up window", popupLoad},
      {"unload movie", makeAction(MS::kUnloadMovie, MS::kTargetCustom, "", ""), true},
  };
  struct Kind {
    MS::ActionKind kind;
    uint16_t condition;  // 0 for the end action
  };
  const Kind kinds[] = {
      {MS::kClick, DefineButton2Tag::overUpToOverDown},
      {MS::kRelease, DefineButton2Tag::overDownToOverUp},
      {MS::kOver, DefineButton2Tag::idleToOverUp},
      {MS::kOut, DefineButton2Tag::overUpToIdle},
      {MS::kEnd, 0},
  };
  // é is stored differently in these two versions, one byte in 5 and UTF-8 in 6, so the long
  // addresses test both encodings.
  for (const int32_t version : {5, 6}) {
    for (const Row& row : rows) {
      for (const Kind& kind : kinds) {
        if (row.endOnly && kind.kind != MS::kEnd) continue;
        SCOPED_TRACE(std::string(row.name) + ", action " + std::to_string(kind.kind) + ", SWF " +
                     std::to_string(version));
        MovieSettings settings;
        // The same action is tried in every place that can hold it, in fresh settings, so the
        // other places stay empty.
        settings.action(kind.kind) = row.action;
        std::vector<UrlCall> movie;
        std::vector<UrlCall> document;
        if (kind.kind == MS::kEnd) {
          // The left side of the comparison is written and read back and not taken straight from
          // memory, so its texts are encoded like those of the compiled script.
          movie = urlCalls(*writtenActions(*swfEndActions(settings), version));
          document = urlCalls(*parsedActions(compiledScript(flaEndScript(settings), version), version));
        } else {
          std::vector<SwfMouseCondition> conditions = swfMouseConditions(settings, version);
          // Only one event has an action, so there has to be exactly one condition, and the lines
          // below may take the first.
          ASSERT_EQ(conditions.size(), 1u);
          ASSERT_EQ(conditions[0].condition, kind.condition);
          movie = urlCalls(*writtenActions(*conditions[0].actions, version));
          const auto handlers =
              compiledHandlers(compiledScript(flaMouseButtonScript(settings), version), version);
          ASSERT_EQ(handlers.size(), 1u);
          // The handler's name in the script has to compile to the same event as the movie's
          // condition, or the address would open at the wrong moment.
          ASSERT_EQ(handlers.begin()->first, kind.condition);
          document = urlCalls(*handlers.begin()->second);
        }
        // Without this check two empty lists would compare as equal, and a row that opens nothing
        // on either side would pass.
        ASSERT_EQ(movie.size(), 1u);
        EXPECT_EQ(document, movie);
      }
    }
  }
}

TEST(FlaMouseButton, NoActionsAddNothing) {
  TextDocument document;
  FlaDocumentV5 fla;
  CPicFrame& empty = *fla.getPage(0)->timeline()->addLayer()->addFrame();
  document.writeFlaMouseButtonScript(empty);
  // With no handlers there is nothing to place, so the keyframe stays without a button.
  EXPECT_TRUE(empty.buttons().empty());
}

// An address of any length is written whole or not at all: read back from the written
// document, each script joins to exactly the address, and no line ends inside a string.
// Past what a script's field holds the document is refused, naming the action, and the
// old file stays.
TEST(FlaScripts, LongAddressesAreWrittenWholeOrRefused) {
  // An ordinary tracking link of 300 bytes, with quotes and backslashes where the handler's
  // line used to be cut (after 255 bytes, the address starting at byte 9 or 14).
  std::string tracking = "https://track.example/click?to=" + std::string(200, 'a');
  // The text so far has 231 bytes, so these twenty take the places 231 to 250, quote first and
  // then in turn with the backslash. In a line where the address starts at byte 9 or 14 they lie,
  // before escaping, at bytes 240 to 259 or 245 to 264, on both sides of the 255-byte mark.
  for (int i = 0; i < 20; ++i) tracking += i % 2 ? '\\' : '"';
  // 49 more bytes bring the length to exactly 300.
  tracking += std::string(300 - tracking.size(), 'z');
  struct Address {
    const char* name;
    std::string text;
    bool fits;
  };
  // The fixed start of the long addresses has 20 bytes, so 59980 more make 60,000 and 65516 more
  // make 65,536. The refused ones are one that is little more than the largest accepted size and
  // one well above it.
  const Address addresses[] = {
      {"300 bytes", tracking, true},
      // Pieces over some 250 lines.
      {"60,000 bytes", "http://long.example/" + std::string(59980, 'l'), true},
      {"65,536 bytes", "http://long.example/" + std::string(65516, 'l'), false},
      {"70,000 bytes", "http://long.example/" + std::string(69980, 'l'), false},
  };
  struct Kind {
    MovieSettings::ActionKind kind;
    const char* opening;  // the handler's first line; none for the end script
    // The id of the message that names this action. It differs for each of the five, so a refusal
    // that blames the wrong action is noticed.
    uint32_t refusal;
  };
  const Kind kinds[] = {
      {MovieSettings::kClick, "on (press) {", 61662},
      {MovieSettings::kRelease, "on (release) {", 61663},
      {MovieSettings::kOver, "on (rollOver) {", 61664},
      {MovieSettings::kOut, "on (rollOut) {", 61665},
      {MovieSettings::kEnd, nullptr, 61661},
  };
  const fs::path folder = scratchFolder();
  // What stands in the file before each export, so a refused export can be shown to have left it
  // untouched.
  const std::vector<uint8_t> old = {'o', 'l', 'd'};
  for (const Address& address : addresses) {
    for (const Kind& kind : kinds) {
      for (const int32_t type : {MovieSettings::kGetUrl, MovieSettings::kLoadMovie}) {
        for (const int format : {5, 7}) {
          const std::string name = std::string(address.name) + ", action " + std::to_string(kind.kind) +
                                   ", type " + std::to_string(type) + ", format " + std::to_string(format);
          SCOPED_TRACE(name);
          TextDocument document;
          MovieSettings& settings = document.movieSettings();
          if (kind.kind == MovieSettings::kEnd) {
            settings.setEndAction(type);
            settings.setEndUrl(address.text);
            settings.setEndTarget("_top");
          } else {
            settings.action(kind.kind) = makeAction(type, MovieSettings::kTargetTop, "_top", address.text);
          }
          const fs::path file = folder / "document.fla";
          // The stream is a temporary, so it is flushed and closed at the end of this statement,
          // before the export opens the same file. An earlier round may have left a complete
          // document here, hence the rewrite each time.
          std::ofstream(file, std::ios::binary) << "old";
          // The last error outlives a call, so a refusal from an earlier round could otherwise be
          // taken for this one's.
          clearWriteError();
          ASSERT_EQ(document.exportFla(PathString(file.string()), format), address.fits);
          if (!address.fits) {
            EXPECT_EQ(lastWriteRefusal().textId, kind.refusal);
            EXPECT_EQ(readFileBytes(file), old);
            // The folder may hold nothing but the old file, so an export that gives up must clear
            // away whatever it wrote beside it.
            EXPECT_EQ(filesIn(folder), std::vector<std::string>{"document.fla"});
            continue;
          }
          keepArtifact(file, std::to_string(address.text.size()) + "-action" + std::to_string(kind.kind) +
                                 "-type" + std::to_string(type) + "-format" + std::to_string(format));
          const auto streams = readCompoundFile(file);
          ASSERT_TRUE(streams.has_value()) << "libgsf cannot read the document";
          // Handlers and end scripts space their calls differently: "getURL (" in a handler,
          // "getURL( " in the end script. The text is used both to find the end script and to cut
          // out its arguments.
          const char* call = type == MovieSettings::kGetUrl ? (kind.opening ? "getURL (" : "getURL( ")
                                                            : (kind.opening ? "loadMovie (" : "loadMovie( ");
          // A handler's script is found by its "on (...)" line. The end script has no such line
          // and is found by the call it starts with.
          const auto scripts = storedScriptsBeginningWith(*streams, kind.opening ? kind.opening : call);
          ASSERT_EQ(scripts.size(), 1u);
          const std::vector<std::string>& lines = scripts[0];
          // An odd quote would mean that a line ends inside a string, which a string literal
          // cannot do, so split addresses have to close their quotes on each line.
          for (const std::string& line : lines) EXPECT_TRUE(quotesBalance(line)) << line;
          // The handler's body, or the end script.
          std::string body;
          // For a handler the body starts after its opening line and ends before the closing
          // brace. An end script has neither and is taken from its first line.
          for (size_t i = kind.opening ? 1 : 0; i < lines.size() && lines[i] != "}"; ++i) {
            // A handler's lines keep within their length.
            if (kind.opening) {
              // The limit holds for the lines of a handler only. The end script may keep a long
              // address on one line, so it is not measured.
              EXPECT_LE(lines[i].size(), 255u);
            }
            body += lines[i] + "\n";
          }
          ASSERT_EQ(body.rfind(call, 0), 0u) << body.substr(0, 80);
          // Takes the call apart into its arguments with the pieces of a split string joined, so
          // the first one should be the address as it was set, without escapes.
          const std::vector<std::string> arguments = callArguments(body);
          ASSERT_FALSE(arguments.empty());
          // Compared inside EXPECT_TRUE so that a failure reports the length and does not print
          // two texts of up to 60,000 bytes.
          EXPECT_TRUE(arguments[0] == address.text) << "an address of " << arguments[0].size() << " bytes";
        }
      }
    }
  }
}

}  // namespace
}  // namespace quillora::test
