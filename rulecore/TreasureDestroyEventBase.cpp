/*
 * Default destroy step: a coroutine that awaits nothing and ignores its call.
 */
#include "rulecore/TreasureDestroyEventBase.h"

engine::Task TreasureDestroyEventBase::Event(TreasureDestroyCall /*call*/) const {
    co_return;
}
