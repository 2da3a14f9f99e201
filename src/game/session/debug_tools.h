#pragma once
// The home screen's debug tools, shown in debug mode only: a coin input, a level input and the
// button that wipes the save and quits. A part of the GameManager.
namespace eng {
class FieldVisitor;
class GameObject;
class InputField;
}  // namespace eng
class GameManager;

class DebugTools {
  public:
    explicit DebugTools(GameManager& owner) : owner_(owner) {}
    DebugTools(const DebugTools&) = delete;
    DebugTools& operator=(const DebugTools&) = delete;

    void Fields(eng::FieldVisitor& v);
    /// Shows the tools (debug mode) or hides them.
    void Show(bool on);
    /// The coin input: the balance becomes its number.
    void SetUserCoins();
    /// The level input: the level, its target and its ball bound.
    void SetLevel();
    /// Wipes the save and quits.
    void DelteteAllPlayerPrefs();
    /// The level input's rule for n: the saved level, target and ball bound; false (nothing
    /// saved) below 1.
    static bool SaveDebugLevel(int n);

    eng::InputField* inputField_coins = nullptr;
    eng::InputField* inputField_levels = nullptr;
    eng::GameObject* coinBtn = nullptr;

  private:
    GameManager& owner_;
};
