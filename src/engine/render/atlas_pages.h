#pragma once
// The atlas pages the art generator packs at build time (Atlas/atlas.json): pictures drawn
// every frame share a page, so a GPU renderer draws them without changing textures. A picture
// on a page is answered as a part of it (same pixels, same size, same name); a page is read
// when its first picture is asked for and goes with its last one. A page may leave room for
// runs of text (drawn between its pictures, they then share the texture too).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace eng {

class AtlasPages {
  public:
    /// Reads the table (a missing or bad one is logged and leaves the pages empty).
    explicit AtlasPages(const std::string& tableText);
    /// The table in the resource folder, read once.
    static AtlasPages& Shipped();

    /// The picture ("Balls/balls_0") as a part of its page, named after its own file (read for
    /// its pixels if someone asks); nullptr when it is on none or the page cannot be read.
    std::shared_ptr<Texture> Find(const std::string& path);
    size_t pictures() const { return spots_.size(); }
    /// The file of the page that holds the picture; empty when it is on none.
    std::string PageFile(const std::string& path) const;
    /// Pages read now that leave room for other pictures (runs of text), and where.
    struct Room {
        std::shared_ptr<Texture> page;
        PixelArea area;
    };
    std::vector<Room> Rooms() const;

  private:
    struct Page {
        std::string file;
        int w = 0, h = 0;
        PixelArea room;
        std::weak_ptr<Texture> loaded;
    };
    struct Spot {
        size_t page = 0;
        PixelArea area;
    };
    std::vector<Page> pages_;
    std::map<std::string, Spot, std::less<>> spots_;
};

}  // namespace eng
