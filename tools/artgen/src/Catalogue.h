#pragma once
// The full list of pictures artgen draws, grouped into catalogue sections. The catalogue is the
// contract with the game code: it names every picture by path and size.
#include <string>
#include <string_view>
#include <vector>

#include "Picture.h"

namespace art {

class Catalogue {
  public:
    /// Every picture of the game, in catalogue order.
    static const Catalogue& Standard();

    /// Starts a section; pictures added afterwards belong to it. `intro` is catalogue text.
    void Section(std::string title, std::string intro = {});
    /// Adds a picture to the current section. A second picture with the same path is a
    /// programming error and throws.
    void Add(Picture picture);

    const std::vector<Picture>& Pictures() const { return pictures_; }
    const Picture* Find(std::string_view path) const;

    /// The catalogue page (docs/art-catalogue.md).
    std::string Markdown() const;

  private:
    struct SectionInfo {
        std::string title, intro;
    };
    std::vector<SectionInfo> sections_;
    std::vector<Picture> pictures_;
};

}  // namespace art
