// A vertical list of rows that scrolls by dragging when it is longer than its band of the
// screen. Rows are stacked top down in the order they are added, each as high as its content
// size; a drag anywhere moves the list with the finger, held so that the first row never
// drops below the band's top and the last never rises above its bottom. The list does not
// swallow touches: what lies in the rows (edit boxes) still hears them, and a button set in
// front of the list that claims a touch keeps it from scrolling.
//
// Only rows that reach into the band and lie wholly on the screen are drawn: the screen kit
// covers the parts of the band's edges with the screen's own panels, and a row cut by the
// screen's edge would show through them on the software renderer.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace ui {

class ScrollList : public eng::Node {
  public:
    // Adds a new list to `parent` (a scene, or a node as large as the screen at its origin) at
    // z, showing its rows between the heights bottom and top (top above bottom).
    static ScrollList* create(eng::Node* parent, float top, float bottom, int z = 0);
    bool init() override;

    // ---- Rows ---------------------------------------------------------------------------
    // Stacks the row under the previous one, its bottom-left corner at x = 0 of the list.
    void addRow(eng::Node* row);
    // Removes every row; the scroll offset stays, held to the rows added next.
    void clearRows();
    const std::vector<eng::Node*>& rows() const { return _rows; }
    // The height of all rows together.
    float contentHeight() const { return _contentHeight; }

    // ---- Scrolling ----------------------------------------------------------------------
    // How far the rows are pushed up, 0 (the first row at the top) to maxScroll().
    float scroll() const;
    float maxScroll() const;
    void scrollTo(float offset);
    // The node the rows live in; its y is the scroll offset.
    eng::Node* content() const { return _content; }

    const char* getDescription() const override { return "ScrollList"; }

  private:
    void showRowsInBand();

    float _top = 0, _bottom = 0;
    float _contentHeight = 0;
    float _dragStartScroll = 0;
    eng::Vec2 _dragStart;
    eng::Node* _content = nullptr;  // child
    std::vector<eng::Node*> _rows;  // children of _content
};

}  // namespace ui
