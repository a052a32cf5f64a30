#pragma once
// Cycles a label through texts ("로딩 중.", "로딩 중..", "로딩 중..."), Ani_Time apart.

#include "engine/ui/Label.h"
#include "presentation/FrameCycle.h"

#include <string>
#include <vector>

class TextAnimaion : public engine::Node {
public:
    explicit TextAnimaion(std::string name = "TextAnimaion") : Node(std::move(name)) {}

    std::vector<std::string> texts;
    engine::Label* text = nullptr;
    float Ani_Time = 0.25f;
    bool Loop = true;
    bool Ignore = false;  // true: real time, whatever the game's time scale

    std::size_t TextIndex() const { return cycle_.Index(); }

protected:
    void OnShown() override;
    void Update(float dt) override;

private:
    void Show() const;

    FrameCycle cycle_;
};
