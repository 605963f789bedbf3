// What the preview opens of the addresses a movie asks for.
#include <gtest/gtest.h>

#include <string>

#include "app/PreviewLink.h"

using namespace quillora;

namespace {

TEST(PreviewLink, OpensOnlyWebAddressesAndThePagesOfPopUpLinks) {
  const struct {
    const char* fromPage;  // as the page hands it over
    const char* requested;
    const char* opened;  // "" for nothing
  } cases[] = {
      {"quillora://link/#http://example.test/q?a=1&b=2", "http://example.test/q?a=1&b=2",
       "http://example.test/q?a=1&b=2"},
      {"quillora://link/#HTTPS://example.test/", "HTTPS://example.test/", "HTTPS://example.test/"},
      {"quillora://link/#mailto:someone@example.test", "mailto:someone@example.test",
       "mailto:someone@example.test"},
      // A pop-up link opens the page it carries, whatever its address holds.
      {"quillora://link/#javascript:BX_Popup('http://example.test/p?a=1&b=2','thewin','width=100,height=100,"
       "left=0,top=0,toolbar=no,scrollbars=no,resizable=no,directory=no,status=no,location=no,menubar=no')",
       "javascript:BX_Popup('http://example.test/p?a=1&b=2','thewin','width=100,height=100,left=0,top=0,"
       "toolbar=no,scrollbars=no,resizable=no,directory=no,status=no,location=no,menubar=no')",
       "http://example.test/p?a=1&b=2"},
      {"javascript:BX_Popup('http://x.test/a','b','thewin','width=1')",
       "javascript:BX_Popup('http://x.test/a','b','thewin','width=1')", "http://x.test/a','b"},
      // Nothing else: other scripts, a pop-up of a script, files, data, the preview's own
      // scheme (a relative address lands there), an address without its slashes or with a
      // line break.
      {"quillora://link/#javascript:alert(1)", "javascript:alert(1)", ""},
      {"javascript:BX_Popup('javascript:alert(1)','thewin','width=1')",
       "javascript:BX_Popup('javascript:alert(1)','thewin','width=1')", ""},
      {"javascript:BX_Popup('http://x.test/','thewin','width=1');alert(1)",
       "javascript:BX_Popup('http://x.test/','thewin','width=1');alert(1)", ""},
      {"quillora://link/#file:///etc/passwd", "file:///etc/passwd", ""},
      {"quillora://link/#data:text/html,hi", "data:text/html,hi", ""},
      {"quillora://link/#quillora://preview/other.html", "quillora://preview/other.html", ""},
      {"quillora://preview/other.html", "quillora://preview/other.html", ""},
      {"quillora://link/#http:example.test", "http:example.test", ""},
      {"quillora://link/#http://example.test/\nrm", "http://example.test/\nrm", ""},
      {"quillora://link/#", "", ""},
  };
  for (const auto& c : cases) {
    const std::string requested = PreviewLink::requested(c.fromPage);
    EXPECT_EQ(requested, c.requested) << c.fromPage;
    EXPECT_EQ(PreviewLink::addressToOpen(requested), c.opened) << c.fromPage;
  }
}

}  // namespace
