// Writes the program's effect folder at build time: one file per built-in entrance effect,
// holding its default text_fx element, as FX/<group>/<name>.fx ("[None]" and the other
// effects without a group at the folder's root). The files come from the registry, so an
// effect added to the catalogue gets its file without any hand work.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/EffectRegistry.h"
#include "foundation/xml/XmlWriter.h"

namespace fs = std::filesystem;
using namespace quillora;

namespace {

void fail(const std::string& what) {
  std::fprintf(stderr, "quillora_fx_generator: %s\n", what.c_str());
}

bool writeEffect(TextEffect& effect, const fs::path& file) {
  XmlWriter out;
  if (!out.open(PathString(file.string()), XmlWriteOptions{}, false)) return false;
  effect.writeTextFxXml(out);
  return out.close();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: quillora_fx_generator FX-FOLDER\n");
    return 2;
  }
  const fs::path folder = argv[1];
  // Written beside the target and renamed over it, so that an interrupted run never leaves
  // a partial folder that the build would take as done, and a removed effect leaves no file.
  const fs::path partial = folder.string() + ".partial";
  std::error_code error;
  fs::remove_all(partial, error);
  fs::create_directories(partial, error);
  if (error) {
    fail("cannot create " + partial.string());
    return 1;
  }

  EffectRegistry registry;
  registry.build();
  int written = 0;
  for (const auto& effect : registry.entranceEffects()) {
    // A name starting with a dot would be skipped by the folder scan.
    if (!EffectRegistry::usableInFileName(effect->name, 3) || effect->name.front() == '.') {
      fail("the effect name \"" + effect->name + "\" cannot be a file name");
      return 1;
    }
    const char group = registry.groupOf(effect->name);
    fs::path place = partial;
    if (group != EffectRegistry::kNoGroup) place /= std::string(1, group);
    fs::create_directories(place, error);
    if (error || !writeEffect(*effect, place / (effect->name + ".fx"))) {
      fail("cannot write the file of \"" + effect->name + "\" in " + place.string());
      return 1;
    }
    ++written;
  }
  registry.clear();

  fs::remove_all(folder, error);
  fs::rename(partial, folder, error);
  if (error) {
    fail("cannot put " + folder.string() + " in place");
    return 1;
  }
  std::printf("%d effect files in %s\n", written, folder.string().c_str());
  return 0;
}
