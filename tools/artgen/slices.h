// The border insets of pictures meant for 9-slice stretching, gathered into UI/slices.json.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace artgen {

struct Insets {
    int left, top, right, bottom;
};

class Slices {
  public:
    void add(const std::string& picture, Insets i) {
        json_[picture] = {
            {"left", i.left}, {"top", i.top}, {"right", i.right}, {"bottom", i.bottom}};
    }
    std::string text() const { return json_.dump(2) + "\n"; }

  private:
    nlohmann::ordered_json json_ = nlohmann::ordered_json::object();
};

}  // namespace artgen
