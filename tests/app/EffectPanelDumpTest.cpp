// Every effect's settings panel written out control by control, with what its own fields
// make of typed values: the record that a change to how effects build their panels leaves
// every panel as it was. The expected text is effect-panels.txt beside this file; on a
// difference the test prints the differing lines, effect by effect.
//
// Each entrance is shown as the properties window shows it; each exit under the "[None]"
// entrance and under the first whole-text one (written once when both show the same).
// Into each of the effect's own fields a few values are typed, one at a time on a panel
// showing a fresh effect's settings: through the field's filter, then past the number
// guard the properties window keeps (which puts a refused value back and says why in a
// box, caught here), then the panel is read and the effect's text_fx element written.
//
// The file is written again (only when a panel is meant to change) by running the test
// with QUILLORA_WRITE_PANEL_DUMP naming it, in one process, since each shard replaces its
// own effects in the file:
//   QUILLORA_WRITE_PANEL_DUMP=$PWD/tests/app/effect-panels.txt sh tests/support/own-display.sh
//     build/asan/tests/tests_app --gtest_filter='*EffectPanelDump*'
//
// A control's line: its id, kind, rectangle as "x,y widthxheight" (a list's own height is
// the toolkit's, "?", followed by its height with the list open), "disabled" or "hidden"
// when it is, and what it shows. A typed value's line: what the field shows after the
// filter, what the guard put back and its box, what readPanel returned, the element.
//
// Nothing in the text depends on the machine: rectangles are the ones the effect gave its
// controls, not the pixels GTK made of them (a check box grows to the theme's smallest
// size, a drop-down list takes the theme's height), and the page has a fixed size.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/PageTestSupport.h"
#include "app/PanelNumberGuard.h"
#include "engine/EffectRegistry.h"
#include "engine/TextEffect.h"
#include "foundation/UiTestSupport.h"
#include "foundation/ui/ColorButton.h"
#include "foundation/ui/DialogItems.h"
#include "foundation/ui/EditField.h"
#include "foundation/ui/FontButton.h"
#include "foundation/ui/WindowMessage.h"
#include "foundation/ui/WindowObject.h"
#include "foundation/util/WxIds.h"
#include "foundation/xml/XmlWriter.h"
#include "support/TestSupport.h"

namespace quillora {
namespace {
namespace panel_dump {

namespace fs = std::filesystem;

constexpr int kShards = 8;
// Where the program's properties window puts a panel.
const Rect kPanelRect{10, 10, 100, 100};
constexpr int kPageWidth = 480;
constexpr int kPageHeight = 320;
constexpr int kOutListId = 5909;
const char* const kTypedValues[] = {"1.5", "0", "-3", "abc", "99999999999", ""};

fs::path expectedFile() {
  return fs::path(QUILLORA_TESTS_FOLDER) / "app" / "effect-panels.txt";
}

std::string utf8(const wxString& text) {
  return std::string(text.utf8_str());
}

// A text in quotes, with its line breaks and quotes spelled out.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\r')
      out += "\\r";
    else if (c == '"' || c == '\\')
      out += std::string("\\") + c;
    else
      out += c;
  }
  return out + "\"";
}

// The page's controls but its own, in the order they were made. A destroyed control's
// window gives up its id before the toolkit frees it.
std::vector<wxWindow*> panelControls(wxWindow* page, const std::vector<wxWindow*>& pageOwn) {
  std::vector<wxWindow*> controls;
  for (wxWindow* child : page->GetChildren())
    if (!child->IsTopLevel() && child->GetId() != wxID_ANY &&
        std::find(pageOwn.begin(), pageOwn.end(), child) == pageOwn.end())
      controls.push_back(child);
  return controls;
}

std::string rectText(int x, int y, int width, int height) {
  return std::to_string(x) + "," + std::to_string(y) + " " + std::to_string(width) + "x" +
         std::to_string(height);
}

// The rectangle the effect gave the control. Lists keep the toolkit's height; their
// designed height shows in the height with the list open. A check box or radio button
// grew about its middle to the theme's smallest size; wx keeps the designed size as its
// smallest one.
std::string designedRect(wxWindow* window) {
  const wxRect r = window->GetRect();
  if (dynamic_cast<wxChoice*>(window) || dynamic_cast<wxComboBox*>(window))
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x? open " +
           std::to_string(windowDroppedHeight(window));
  if (dynamic_cast<wxCheckBox*>(window) || dynamic_cast<wxRadioButton*>(window)) {
    const wxSize designed = window->GetMinSize();
    if (designed.x > 0 && designed.y > 0) {
      const int y = r.height > designed.y ? r.y + (r.height - designed.y) / 2 : r.y;
      return rectText(r.x, y, designed.x, designed.y);
    }
  }
  return rectText(r.x, r.y, r.width, r.height);
}

std::string listItems(const wxArrayString& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? "|" : "") + utf8(items[i]);
  return out + "]";
}

std::string labelOf(wxWindow* window) {
  if (auto* label = dynamic_cast<wxStaticText*>(window); label && label->GetName() == kNoPrefixName)
    return utf8(label->GetLabelText());
  return utf8(window->GetLabel());
}

// One line per control: id, kind, designed rectangle, state and what it shows.
std::string controlLine(wxWindow* window) {
  std::string kind, shows;
  Control* control = Control::fromWindow(window);
  if (auto* edit = dynamic_cast<EditField*>(control)) {
    kind = "edit";
    shows = "filter " + std::to_string(edit->inputFilter()) + " text " +
            quoted(utf8(static_cast<wxTextCtrl*>(window)->GetValue()));
  } else if (auto* colour = dynamic_cast<ColorButton*>(control)) {
    char text[16];
    std::snprintf(text, sizeof text, "%06X", colour->getColor());
    kind = "colour";
    shows = std::string("color ") + text;
  } else if (dynamic_cast<FontButton*>(control)) {
    kind = "font";
    shows = quoted(labelOf(window));
  } else if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
    kind = "text";
    shows = quoted(utf8(edit->GetValue()));
  } else if (auto* box = dynamic_cast<wxCheckBox*>(window)) {
    kind = "check";
    const bool checked = box->Is3State() ? box->Get3StateValue() == wxCHK_CHECKED : box->GetValue();
    shows = quoted(labelOf(window)) + (checked ? " checked" : " unchecked");
  } else if (auto* radio = dynamic_cast<wxRadioButton*>(window)) {
    kind = "radio";
    shows = quoted(labelOf(window)) + (radio->GetValue() ? " on" : " off");
  } else if (auto* combo = dynamic_cast<wxComboBox*>(window)) {
    kind = "combo";
    shows = "text " + quoted(utf8(combo->GetValue())) + " selection " +
            std::to_string(combo->GetSelection()) + " " + listItems(combo->GetStrings());
  } else if (auto* choice = dynamic_cast<wxChoice*>(window)) {
    kind = "list";
    shows = "selection " + std::to_string(choice->GetSelection()) + " " + listItems(choice->GetStrings());
  } else if (dynamic_cast<wxStaticBox*>(window)) {
    kind = "group";
    shows = quoted(labelOf(window));
  } else if (dynamic_cast<wxStaticText*>(window)) {
    kind = "label";
    shows = quoted(labelOf(window));
  } else if (dynamic_cast<wxButton*>(window)) {
    kind = "button";
    shows = quoted(labelOf(window));
  } else {
    kind = utf8(window->GetClassInfo()->GetClassName());
    shows = quoted(labelOf(window));
  }
  return std::to_string(fromWxId(window->GetId())) + " " + kind + " " + designedRect(window) +
         (window->IsThisEnabled() ? "" : " disabled") + (window->IsShown() ? "" : " hidden") + " " + shows;
}

// The text_fx element the effect writes, on one line.
std::string effectXml(TextEffect& effect, const fs::path& file) {
  {
    XmlWriter writer;
    if (!writer.open(PathString(file.string()), XmlWriteOptions{}, true)) return "(not written)";
    effect.writeTextFxXml(writer);
    writer.close();
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  std::string xml = text.str();
  const size_t start = xml.find("<text_fx");
  const size_t end = xml.rfind("</text_fx>");
  if (start == std::string::npos || end == std::string::npos) return "(no text_fx)";
  xml = xml.substr(start, end + 10 - start);
  std::replace(xml.begin(), xml.end(), '\n', ' ');
  return xml;
}

// Lets the toolkit free what the panel left and run what it queued.
void settlePending() {
  for (int i = 0; i < 3; ++i) wxTheApp->ProcessPendingEvents();
}

// What the user sees after typing the value into the emptied field: the field's filter
// drops the characters it does not take.
std::string typedThroughFilter(const EditField& field, const std::string& value) {
  std::string text;
  for (char c : value) {
    const long end = static_cast<long>(text.size());
    if (EditField::filterAccepts(field.inputFilter(), static_cast<unsigned char>(c), text.c_str(), end, end))
      text += c;
  }
  return text;
}

WindowMessage editCommand(wxWindow* page, wxWindow* edit, int id, int code) {
  WindowMessage message;
  message.window = page;
  message.message = WM_COMMAND;
  message.wParam = makeWParam(static_cast<unsigned>(id), static_cast<unsigned>(code));
  message.lParam = reinterpret_cast<intptr_t>(edit);
  return message;
}

// One panel as the properties window shows it: the effect (an exit: under its entrance)
// in a page of a fixed size.
class DumpPage {
 public:
  DumpPage() {
    // The Remove frame spans the page, whose size the host sets.
    host_.page.setSize(kPageWidth, kPageHeight);
    settlePending();
    for (wxWindow* child : window()->GetChildren()) pageOwn_.push_back(child);
  }
  Dialog& page() { return host_.page; }
  wxWindow* window() { return host_.page.window(); }
  // The panel's controls: not the items of the page's own template.
  std::vector<wxWindow*> controls() { return panelControls(window(), pageOwn_); }
  // Where the effects' elements are written to be read back.
  const fs::path xmlFile = test::scratchFolder() / "panel-dump.xml";

 private:
  test::PageHost host_;
  std::vector<wxWindow*> pageOwn_;
};

// What one effect's panel is made of: the shown effect (an entrance), and for an exit the
// part of the panel after the Fx Out list.
struct PanelJob {
  std::string header;
  const TextEffect* entrance = nullptr;  // the prototype shown
  const TextEffect* exit = nullptr;      // the exit prototype put under it, or null
};

std::unique_ptr<TextEffect> freshEffect(const PanelJob& job) {
  std::unique_ptr<TextEffect> effect = job.entrance->clone();
  if (job.exit) effect->outEffect = job.exit->clone();
  return effect;
}

// The effect made fresh from its prototypes, its panel up and filled.
std::unique_ptr<TextEffect> showFresh(const PanelJob& job, DumpPage& page) {
  std::unique_ptr<TextEffect> effect = freshEffect(job);
  effect->showPanel(&page.page(), 0, kPanelRect);
  effect->updatePanel();
  settlePending();
  return effect;
}

void takeDown(std::unique_ptr<TextEffect>& effect) {
  effect->hidePanel();
  effect.reset();
  settlePending();
}

// The Delay field of the generic rows (the entrance's or its exit's): the text effect's
// own, not an effect's.
bool isGenericField(const TextEffect& effect, const wxWindow* window) {
  for (const TextEffect* owner : {&effect, static_cast<const TextEffect*>(effect.outEffect.get())})
    if (owner && owner->delayEdit && owner->delayEdit->window() == window) return true;
  return false;
}

// The index of the first control after the Fx Out list (the exit's panel), or 0 without one.
size_t exitPanelStart(const std::vector<wxWindow*>& controls) {
  size_t start = 0;
  for (size_t i = 0; i < controls.size(); ++i)
    if (fromWxId(controls[i]->GetId()) == kOutListId && dynamic_cast<wxChoice*>(controls[i])) start = i + 1;
  return start;
}

// The lines of one panel: its controls, then each of its own fields with every typed value.
std::vector<std::string> dumpPanel(const PanelJob& job, DumpPage& page) {
  std::vector<std::string> lines;
  std::unique_ptr<TextEffect> effect = showFresh(job, page);
  std::vector<wxWindow*> controls = page.controls();
  const size_t outStart = exitPanelStart(controls);
  // An entrance's own controls come before the Fx Out list, an exit's after it.
  const size_t first = job.exit ? outStart : 0;
  const size_t last = job.exit || outStart == 0 ? controls.size() : outStart;
  std::vector<size_t> fields;
  for (size_t i = first; i < controls.size(); ++i) {
    lines.push_back(controlLine(controls[i]));
    if (i < last && dynamic_cast<EditField*>(Control::fromWindow(controls[i])) &&
        !isGenericField(*effect, controls[i]))
      fields.push_back(i);
  }
  const bool readUntouched = effect->readPanel();
  TextEffect* shown = job.exit ? effect->outEffect.get() : effect.get();
  const std::string readBack = shown ? effectXml(*shown, page.xmlFile) : "(no exit)";
  lines.push_back("read untouched " + std::string(readUntouched ? "true " : "false ") + readBack);
  // Read back untouched, an entrance's panel gives the settings it showed (an exit under a
  // whole-text entrance takes that entrance's way of applying).
  if (!job.exit) {
    EXPECT_EQ(readBack, effectXml(*freshEffect(job), page.xmlFile))
        << job.header << ": the untouched panel read back other settings";
  }

  test::MessageCatcher messages;
  for (size_t index : fields) {
    for (const char* value : kTypedValues) {
      // The panel shows a fresh effect's settings again (as when another item is chosen),
      // so that each value is read alone; building the panel anew for each would take
      // several times as long.
      effect->copySettings(freshEffect(job).get());
      effect->updatePanel();
      settlePending();
      controls = page.controls();
      wxWindow* window = index < controls.size() ? controls[index] : nullptr;
      auto* field = window ? dynamic_cast<EditField*>(Control::fromWindow(window)) : nullptr;
      if (!field) {
        lines.push_back("field " + std::to_string(index) + " missing");
        continue;
      }
      // As the properties window sees it: the field takes the focus, the value is typed,
      // the focus leaves; the number guard puts a refused value back and says why.
      PanelNumberGuard guard;
      const int id = field->id();
      guard.onCommand(page.window(), editCommand(page.window(), window, id, EN_SETFOCUS));
      const std::string typed = typedThroughFilter(*field, value);
      field->setText(typed.c_str(), true);
      messages.messages.clear();
      guard.onCommand(page.window(), editCommand(page.window(), window, id, EN_KILLFOCUS));
      settlePending();
      std::string line = "type " + std::to_string(id) + " " + quoted(value) + " shows " + quoted(typed);
      const std::string after = utf8(static_cast<wxTextCtrl*>(window)->GetValue());
      if (after != typed) line += " put back " + quoted(after);
      for (const test::ShownMessage& message : messages.messages)
        line += " box " + quoted(message.caption) + " " + quoted(message.text);
      const bool read = effect->readPanel();
      shown = job.exit ? effect->outEffect.get() : effect.get();
      line += std::string(" read ") + (read ? "true " : "false ") +
              (shown ? effectXml(*shown, page.xmlFile) : "(no exit)");
      lines.push_back(line);
    }
  }
  takeDown(effect);
  return lines;
}

// The first entrance that works on the whole text and shows the Fx Out list.
const TextEffect* wholeTextHost(DumpPage& page) {
  for (const auto& entrance : EffectRegistry::instance().entranceEffects()) {
    if ((entrance->flags & TextEffect::kWholeText) == 0) continue;
    std::unique_ptr<TextEffect> effect = showFresh(PanelJob{"", entrance.get(), nullptr}, page);
    const bool hasOutList = exitPanelStart(page.controls()) > 0;
    takeDown(effect);
    if (hasOutList) return entrance.get();
  }
  return nullptr;
}

// Every entrance, then every exit under a letter entrance (and under a whole-text one).
struct PanelPlan {
  std::vector<PanelJob> jobs;
  const TextEffect* letterHost = nullptr;
  const TextEffect* wholeHost = nullptr;
};

PanelPlan planPanels(DumpPage& page) {
  PanelPlan plan;
  EffectRegistry& registry = EffectRegistry::instance();
  for (const auto& entrance : registry.entranceEffects())
    plan.jobs.push_back({"== entrance " + entrance->name, entrance.get(), nullptr});
  plan.letterHost = registry.findEntrance("[None]");
  plan.wholeHost = wholeTextHost(page);
  for (const auto& exit : registry.exitEffects())
    plan.jobs.push_back({"== exit " + exit->name, nullptr, exit.get()});
  return plan;
}

// An exit's lines under the letter entrance, then, where they differ, under the
// whole-text one.
std::vector<std::string> dumpJob(const PanelPlan& plan, const PanelJob& job, DumpPage& page) {
  std::vector<std::string> lines{job.header};
  if (!job.exit) {
    const std::vector<std::string> panel = dumpPanel(job, page);
    lines.insert(lines.end(), panel.begin(), panel.end());
    return lines;
  }
  if (!plan.letterHost || !plan.wholeHost) {
    lines.push_back("no entrance to show it under");
    return lines;
  }
  const std::vector<std::string> underLetter = dumpPanel({job.header, plan.letterHost, job.exit}, page);
  const std::vector<std::string> underWhole = dumpPanel({job.header, plan.wholeHost, job.exit}, page);
  lines.push_back("-- under " + plan.letterHost->name);
  lines.insert(lines.end(), underLetter.begin(), underLetter.end());
  if (underWhole == underLetter) {
    lines.push_back("-- under " + plan.wholeHost->name + ": the same");
  } else {
    lines.push_back("-- under " + plan.wholeHost->name);
    lines.insert(lines.end(), underWhole.begin(), underWhole.end());
  }
  return lines;
}

std::vector<std::string> fileLines(const fs::path& file) {
  std::vector<std::string> lines;
  std::ifstream in(file, std::ios::binary);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The file's blocks by their header line.
std::map<std::string, std::vector<std::string>> blocksOf(const std::vector<std::string>& lines) {
  std::map<std::string, std::vector<std::string>> blocks;
  std::vector<std::string>* current = nullptr;
  for (const std::string& line : lines) {
    if (line.rfind("== ", 0) == 0) current = &blocks[line];
    if (current) current->push_back(line);
  }
  return blocks;
}

// The lines only the record has ("-") and the lines only the panel has now ("+"), through
// their longest common run, as many as are worth reading.
std::string differences(const std::vector<std::string>& expected, const std::vector<std::string>& actual) {
  constexpr int kMostShown = 40;
  const size_t n = expected.size(), m = actual.size();
  // common[i][j]: the longest common run of expected[i..] and actual[j..].
  std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
  for (size_t i = n; i-- > 0;)
    for (size_t j = m; j-- > 0;)
      common[i][j] =
          expected[i] == actual[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
  std::string out;
  int shown = 0;
  size_t i = 0, j = 0;
  while ((i < n || j < m) && shown < kMostShown) {
    if (i < n && j < m && expected[i] == actual[j]) {
      ++i;
      ++j;
    } else if (j < m && (i == n || common[i][j + 1] >= common[i + 1][j])) {
      out += "  + " + actual[j++] + "\n";
      ++shown;
    } else {
      out += "  - " + expected[i++] + "\n";
      ++shown;
    }
  }
  return out;
}

// Replaces the shard's blocks in the file, keeping the others in the plan's order.
void writeBlocks(const fs::path& file, const PanelPlan& plan,
                 const std::map<std::string, std::vector<std::string>>& made) {
  std::map<std::string, std::vector<std::string>> blocks = blocksOf(fileLines(file));
  for (const auto& [header, lines] : made) blocks[header] = lines;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  for (const PanelJob& job : plan.jobs) {
    const auto found = blocks.find(job.header);
    if (found == blocks.end()) continue;
    for (const std::string& line : found->second) out << line << '\n';
  }
}

class EffectPanelDump : public ::testing::TestWithParam<int> {};

TEST_P(EffectPanelDump, EveryPanelShowsAndReadsWhatItDidBefore) {
  QUILLORA_NEEDS_UI();
  EffectRegistry& registry = EffectRegistry::instance();
  const bool wasBuilt = !registry.entranceEffects().empty();
  registry.clear();
  ASSERT_TRUE(registry.build());
  {
    DumpPage page;
    const PanelPlan plan = planPanels(page);
    ASSERT_TRUE(plan.letterHost && plan.wholeHost);
    const char* writeTo = std::getenv("QUILLORA_WRITE_PANEL_DUMP");
    const std::map<std::string, std::vector<std::string>> expected = blocksOf(fileLines(expectedFile()));
    if (!writeTo) {
      ASSERT_FALSE(expected.empty()) << "no panel record at " << expectedFile();
    }
    std::map<std::string, std::vector<std::string>> made;
    for (size_t i = static_cast<size_t>(GetParam()); i < plan.jobs.size(); i += kShards) {
      const PanelJob& job = plan.jobs[i];
      std::vector<std::string> lines = dumpJob(plan, job, page);
      if (!writeTo) {
        const auto found = expected.find(job.header);
        if (found == expected.end())
          ADD_FAILURE() << job.header << ": not in the record";
        else if (found->second != lines)
          ADD_FAILURE() << job.header << ": the panel differs from the record\n"
                        << differences(found->second, lines);
      }
      made[job.header] = std::move(lines);
    }
    if (writeTo) writeBlocks(writeTo, plan, made);
  }
  registry.clear();
  if (wasBuilt) registry.build();
}

INSTANTIATE_TEST_SUITE_P(Shards, EffectPanelDump, ::testing::Range(0, kShards));

}  // namespace panel_dump
}  // namespace
}  // namespace quillora
