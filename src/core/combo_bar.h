/*
 * Holds what the combo display shows at the moment, and the calls that change it. The update,
 * reset and load calls drive the arrows, while the shield has its own flag and animation name.
 * Readers poll the const accessors, as nothing here signals a change.
 */
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/component.h"

enum class ComboShieldAnim { Show = 0, Hide = 1, Action = 2 };

// The five combo arrows and the combo shield's graphic. It keeps what is shown; the HUD draws it.
class GameBoard;

class ComboBar : public Engine::Component {
public:
    GameBoard* gameBoard = nullptr;  // designer-set

    static constexpr int ArrowsCount = 5;
    static constexpr float ArrowHideInterval = 0.1f;

    void UpdateComboBar(std::int32_t combo);
    void ResetComboBar(bool reset);
    void LoadComboBar(std::int32_t combo);
    void SetComboShield(bool isEnabled);
    void PlayShieldAnim(ComboShieldAnim anim);
    void PunchArrowScale(std::int32_t arrow);

    const std::vector<bool>& arrowsShown() const { return arrowsShown_; }
    std::int32_t ShownArrows() const;
    bool shieldVisible() const { return shieldVisible_; }
    const std::string& shieldAnimation() const { return shieldAnimation_; }
    std::int32_t lastPunchedArrow() const { return lastPunchedArrow_; }
    // Goes up by one with each ResetComboBar call, so comparing it with an earlier count reveals a
    // new reset.
    std::int32_t resetTriggers() const { return resetTriggers_; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine HideArrows();
    void ShowArrows(std::int32_t count);

    std::map<ComboShieldAnim, std::string> _shieldDict;
    // Valid only while HideArrows is under way; the coroutine clears it at its end.
    Engine::RoutineHandle resetRoutine;
    // -1 means no chain, which keeps HideArrows from lighting arrows again.
    std::int32_t _comboIndex = -1;
    std::vector<bool> arrowsShown_ = std::vector<bool>(ArrowsCount, false);
    bool shieldVisible_ = false;
    std::string shieldAnimation_;
    std::int32_t lastPunchedArrow_ = -1;
    std::int32_t resetTriggers_ = 0;
};
