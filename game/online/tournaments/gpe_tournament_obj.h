// One row of the tournament list. Its first two children are the texts of the title and the start.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace vx {

class GPE_Interface;
class Json;

class GPE_Tournament_Obj final : public Component {
public:
    Ref<GPE_Interface> gpscript;
    int tID = 0;
    std::string tFormate, tTitle, tDescription, tStartDate, tStartTime;
    /// By stage: the prizes of places 1 to 3, joined by ",". Empty for a format that the game does not know.
    std::vector<std::string> allPrizeInfo;

    /// Takes an entry of the web service's list.
    void read(const Json& tournament);
    void UpdateRowUI();
    void InfoButton();
    void EnterButton();
};

}  // namespace vx
