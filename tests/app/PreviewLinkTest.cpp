// What the preview opens of the addresses a movie asks for.
#include <gtest/gtest.h>

#include <string>

#include "app/PreviewLink.h"
#include "publish/PopupSettings.h"

using namespace quillora;

namespace {

TEST(PreviewLink, OpensOnlyWebAddressesAndThePagesOfPopUpLinks) {
  const struct {
    const char* fromPage;  // as the page hands it over
    const char* requested;
    bool byPerson;
    int generation;      // of the load whose movie asked; 0 for unwrapped
    const char* opened;  // "" for nothing
  } cases[] = {
      {"quillora://link/person/3#http://example.test/q?a=1&b=2", "http://example.test/q?a=1&b=2", true, 3,
       "http://example.test/q?a=1&b=2"},
      {"quillora://link/12#HTTPS://example.test/", "HTTPS://example.test/", false, 12,
       "HTTPS://example.test/"},
      {"quillora://link/1#mailto:someone@example.test", "mailto:someone@example.test", false, 1,
       "mailto:someone@example.test"},
      // A pop-up link opens the page it carries, whatever its address holds.
      {"quillora://link/person/2#javascript:BX_Popup('http://example.test/p?a=1&b=2','thewin','width=100,"
       "height=100,left=0,top=0,toolbar=no,scrollbars=no,resizable=no,directory=no,status=no,location=no,"
       "menubar=no')",
       "javascript:BX_Popup('http://example.test/p?a=1&b=2','thewin','width=100,height=100,left=0,top=0,"
       "toolbar=no,scrollbars=no,resizable=no,directory=no,status=no,location=no,menubar=no')",
       true, 2, "http://example.test/p?a=1&b=2"},
      // Only one wrapping is the page's: the movie cannot pass for the person, nor for
      // another load.
      {"quillora://link/4#quillora://link/person/5#http://x.test/", "quillora://link/person/5#http://x.test/",
       false, 4, ""},
      // Without a load's number the wrapping is none.
      {"quillora://link/person/#http://x.test/", "quillora://link/person/#http://x.test/", false, 0, ""},
      {"quillora://link/0#http://x.test/", "quillora://link/0#http://x.test/", false, 0, ""},
      // Nothing else: other scripts, a pop-up of a script or with more to it, files, data,
      // the preview's own scheme (a relative address lands there), an address without its
      // slashes or with a line break.
      {"quillora://link/1#javascript:alert(1)", "javascript:alert(1)", false, 1, ""},
      {"javascript:BX_Popup('javascript:alert(1)','thewin','width=1')",
       "javascript:BX_Popup('javascript:alert(1)','thewin','width=1')", false, 0, ""},
      {"javascript:BX_Popup('http://x.test/','thewin','width=1');alert(1)",
       "javascript:BX_Popup('http://x.test/','thewin','width=1');alert(1)", false, 0, ""},
      {"javascript:BX_Popup('http://x.test/a','b','thewin','width=1')",
       "javascript:BX_Popup('http://x.test/a','b','thewin','width=1')", false, 0, ""},
      {"quillora://link/1#file:///etc/passwd", "file:///etc/passwd", false, 1, ""},
      {"quillora://link/1#data:text/html,hi", "data:text/html,hi", false, 1, ""},
      {"quillora://link/1#quillora://preview/other.html", "quillora://preview/other.html", false, 1, ""},
      {"quillora://preview/other.html", "quillora://preview/other.html", false, 0, ""},
      {"quillora://link/1#http:example.test", "http:example.test", false, 1, ""},
      {"quillora://link/1#http://example.test/\nrm", "http://example.test/\nrm", false, 1, ""},
      {"quillora://link/1#", "", false, 1, ""},
  };
  for (const auto& c : cases) {
    const PreviewLink::Request request = PreviewLink::requested(c.fromPage);
    EXPECT_EQ(request.address, c.requested) << c.fromPage;
    EXPECT_EQ(request.byPerson, c.byPerson) << c.fromPage;
    EXPECT_EQ(request.generation, c.generation) << c.fromPage;
    EXPECT_EQ(PreviewLink::addressToOpen(request.address), c.opened) << c.fromPage;
  }
}

// The page address of a pop-up link is the one typed: the escapes the link's script holds
// are undone as the published page's script reads them (the browser percent-decodes the
// link, the script reads the string). The player hands the link over with blanks and
// characters other than ASCII percent-encoded, which reads the same.
TEST(PreviewLink, APopUpLinkOpensThePageAddressAsTyped) {
  const struct {
    const char* typed;
    const char* handedOver;  // the link as the page hands it over, when it differs from the one built
    const char* opened;
  } cases[] = {
      {"https://example.test/pop?a=1&b='x'", nullptr, "https://example.test/pop?a=1&b='x'"},
      {"https://example.test/a\\b\\\\c", nullptr, "https://example.test/a\\b\\\\c"},
      {"https://example.test/?n=O%27Brien&p=100%", nullptr, "https://example.test/?n=O%27Brien&p=100%"},
      {"https://example.test/it's 100%.html", nullptr, "https://example.test/it's 100%.html"},
      {"http://example.test/%E6%97%A5\xE9", nullptr, "http://example.test/%E6%97%A5\xE9"},
      {nullptr,
       "javascript:BX_Popup('http://example.test/it\\'s%20%C3%A9%2525','thewin','width=100,height=100,left=0,"
       "top=0,toolbar=no,scrollbars=no,resizable=no,directory=no,status=no,location=no,menubar=no')",
       "http://example.test/it's \xC3\xA9%25"},
      // Escapes the Pop-Up Settings never write are not guessed at.
      {nullptr, "javascript:BX_Popup('http://example.test/\\x41','thewin','')", ""},
      {nullptr, "javascript:BX_Popup('http://example.test/\\u0041','thewin','')", ""},
      {nullptr, "javascript:BX_Popup('http://example.test/\\n','thewin','')", ""},
      // A backslash before any other character stands for it; an unclosed string is none.
      {nullptr, "javascript:BX_Popup('http://example.test/\\q','thewin','')", "http://example.test/q"},
      {nullptr, "javascript:BX_Popup('http://example.test/\\','thewin','')", ""},
      // A line break made of escapes is refused as any address with one.
      {nullptr, "javascript:BX_Popup('http://example.test/%0A','thewin','')", ""},
  };
  for (const auto& c : cases) {
    const std::string link = c.handedOver ? c.handedOver : PopupSettings{}.buildOpenScript(c.typed);
    EXPECT_EQ(PreviewLink::addressToOpen(PreviewLink::requested("quillora://link/1#" + link).address),
              c.opened)
        << link;
  }
}

// A mail address opens with the fields that fill in the message and nothing else: some
// mail programs attach the local file an "attach" or "attachment" field names.
TEST(PreviewLink, AMailAddressOpensWithoutTheFieldsThatNameFiles) {
  const struct {
    const char* requested;
    const char* opened;
  } cases[] = {
      {"mailto:a@example.test", "mailto:a@example.test"},
      {"mailto:a@example.test?subject=Hi&body=Text%20here&cc=b@example.test&bcc=c@example.test&to=d@example."
       "test"
       "&in-reply-to=%3Cid%3E",
       "mailto:a@example.test?subject=Hi&body=Text%20here&cc=b@example.test&bcc=c@example.test&to=d@example."
       "test"
       "&in-reply-to=%3Cid%3E"},
      {"mailto:a@example.test?attach=/home/someone/file", "mailto:a@example.test"},
      {"MAILTO:a@example.test?Subject=Hi&ATTACHMENT=%2Fetc%2Fpasswd&body=x",
       "MAILTO:a@example.test?Subject=Hi&body=x"},
      {"mailto:a@example.test?subject=Hi&%61ttach=/etc/passwd", "mailto:a@example.test?subject=Hi"},
      {"mailto:a@example.test?s%75bject=Hi&x-attach=file:///etc/passwd&attach",
       "mailto:a@example.test?s%75bject=Hi"},
      {"mailto:?attach=/etc/passwd&to=a@example.test", "mailto:?to=a@example.test"},
      {"mailto:a@example.test#?attach=/etc/passwd", "mailto:a@example.test"},
      // In a pop-up link too.
      {"javascript:BX_Popup('mailto:a@example.test?subject=Hi&attach=/etc/passwd','thewin','')",
       "mailto:a@example.test?subject=Hi"},
      // Other addresses keep their fields.
      {"https://example.test/?attach=/etc/passwd", "https://example.test/?attach=/etc/passwd"},
  };
  for (const auto& c : cases) EXPECT_EQ(PreviewLink::addressToOpen(c.requested), c.opened) << c.requested;
}

}  // namespace
