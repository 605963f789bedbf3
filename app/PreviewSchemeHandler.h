#pragma once
#include <deque>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "foundation/util/PathString.h"

namespace quillora {

// Serves the preview's web view from our own scheme, and nothing else: the player page and
// its script, the player's files from the program folder's "ruffle/", and the two movies
// "preview.swf" and "b0.swf" from the private temporary folder. Every other name is not
// found, so a movie can neither reach the network nor read other files.
class PreviewSchemeHandler {
 public:
  static constexpr const char* kScheme = "quillora";
  // Where the page lives; the player and the movies are beside it.
  static constexpr const char* kPageUrl = "quillora://preview/player.html";
  static constexpr const char* kBaseUrl = "quillora://preview/";

  // The player's files are the scripts, modules and packed modules found in the folder
  // now; the movies are read from the movie folder at each request.
  PreviewSchemeHandler(const PathString& playerFolder, const PathString& movieFolder);

  // The content and type of the address; false when it is not one of ours. Every request
  // is noted.
  bool serve(const std::string& uri, std::string& content, std::string& type);

  // One request as it reached the handler.
  struct Request {
    std::string uri;
    bool served = false;
  };
  // The last requests, oldest first: a movie may ask for addresses without end.
  static constexpr size_t kMostRequestsKept = 1000;
  std::vector<Request> requests() const;
  // The player page's text, with its Content-Security-Policy.
  static const std::string& playerPage();
  // True when the folder holds the player's entry script and at least one module.
  static bool hasPlayerFiles(const PathString& playerFolder);

 private:
  // The content and type for the name after the base URL; false when it is not ours.
  bool lookUp(const std::string& name, std::string& content, std::string& type);

  PathString playerFolder_;
  PathString movieFolder_;
  std::set<std::string> playerFiles_;
  mutable std::mutex logLock_;
  std::deque<Request> log_;
};

}  // namespace quillora
