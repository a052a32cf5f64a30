#pragma once
// Holds the one balance record of the process (part of the installed GameContent).

#include "catalogue/BalanceData.h"

struct BalanceManager {
    ::BalanceData BalanceData;

    static const BalanceManager& Instance();
};
