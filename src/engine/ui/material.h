#pragma once
// How a widget's pictures are coloured when drawn. The default draws them as they are; the grey
// material draws them desaturated (disabled buttons). Materials are shared, found by name.
#include <memory>
#include <string>

namespace eng {

class Texture;

class Material {
  public:
    Material(std::string name, bool greyscale) : name_(std::move(name)), greyscale_(greyscale) {}
    const std::string& name() const { return name_; }
    bool greyscale() const { return greyscale_; }

    /// The shared desaturating material ("UI/Grey").
    static std::shared_ptr<Material> Grey();
    /// A material by resource name: "UI/Grey" (or "Grey"); nullptr (logged) for others.
    static std::shared_ptr<Material> Find(const std::string& name);
    /// The desaturated copy of a texture, made once per texture and kept with it.
    static Texture* GreyVersion(Texture& texture);
    /// Forgets the grey copies (after textures were reloaded).
    static void ClearCache();

  private:
    std::string name_;
    bool greyscale_;
};

}  // namespace eng
