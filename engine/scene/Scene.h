// The root of a tree the director runs. It covers the visible area and puts its origin at its
// position whatever its anchor.
#pragma once

#include "engine/scene/Node.h"

namespace eng {

class Scene : public Node {
  public:
    static Scene* create();
    bool init() override;
    const char* getDescription() const override { return "Scene"; }
};

}  // namespace eng
