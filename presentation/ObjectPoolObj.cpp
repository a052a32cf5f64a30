/*
 * A return still completes when the home node is gone: reparenting is skipped and backact still
 * runs, last.
 */
#include "presentation/ObjectPoolObj.h"

void ObjectPoolObj::BackTrans() {
    SetActive(false);
    if (const std::shared_ptr<engine::Node> home = _parent.lock()) SetParent(*home);
    if (backact) backact();
}
