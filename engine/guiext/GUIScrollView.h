#pragma once
// A horizontally paged carousel on the scrollable area. The owner adds child widgets at run time (the view owns
// them); the user drags them sideways with the left button, and on release the view snaps or flings to a page and
// glides there with a decelerating speed. Children that leave the view (widened by a margin) are hidden. Single
// children can fade in or out and play a scale pulse. The quick-flick test reads the engine's steady time counter
// in milliseconds (tests inject it). Main thread only.

#include <cstdint>
#include <vector>

#include "guiext/GUIScrollableArea.h"

namespace qorgame
{

class CGUIScrollView : public CGUIScrollableArea
{
public:
    CGUIScrollView();
    explicit CGUIScrollView(CGUIBaseObject* parent);
    ~CGUIScrollView() override;

    using CGUIBaseObject::AddChild;
    // Takes ownership; records the child's position as its home; a null child is ignored. During a glide the
    // child is moved by what the glide still has to travel ("CGUIScrollView::AddChild - scrolling continuing").
    void AddChild(CGUIBaseObject* child);
    // Deletes every child and resets pages, offset and glide.
    void ClearChildren();
    void SetDistanceBetweenElements(float distance) { m_vPageStep = Vec3f(distance, 0.0f, 0.0f); }
    // Values below 1 count as 1: the page count divides by it.
    void SetMaxChildOnPage(int count) { m_iChildrenPerPage = count < 1 ? 1 : count; }
    int GetCountPages() const { return m_iLastPage + 1; }
    // The page the first child stands nearest to; 0 without children or without a page step.
    int GetCurrentPage() const;
    void SetPage(int page, bool animated);
    void HideChild(int index, float time, bool hide);
    void UnhideChild(int index, float time) { HideChild(index, time, false); }
    void ScaleUpDownChild(int index, float from, float peak, float to, float growTime, float shrinkTime);
    void FreezeScrollView(bool freeze) { m_bFreeze = freeze; }
    bool IsScrollViewFreeze() const { return m_bFreeze; }
    bool IsNotMoving() const;
    bool Empty() const { return m_Children.empty(); }
    int GetPageIndex() const { return m_iCurrentPage; }
    const Vec3f& GetRemaining() const { return m_vRemaining; }
    const Vec3f& GetGlideSpeed() const { return m_vSpeed; }

    int32_t Update(float dt, CMouseCursor* cursor) override;

protected:
    // The next glide speed under the deceleration; zero (and the glide ended) once the speed would change sign.
    Vec3f CalcScrollSpeed(float dt);
    // Visible while the child's x lies strictly inside the view widened by 0.9 page steps on each side.
    void AssignVisibility(CGUIBaseObject* child);
    void UpdateHidingChilds(float dt);
    void UpdateScalableChilds(float dt);
    void MoveChildren(float dx, float dy, float dz);
    void ReleaseDrag(const Vec3f& position);
    bool Remaining() const;

    struct SFade
    {
        int index;
        float duration;
        float elapsed;
        bool hide;
    };
    struct SScale
    {
        int index;
        float from;
        float peak;
        float to;
        float growTime;
        float shrinkTime;
        float elapsed;
        bool growing;
    };

    int m_iQuickFlickMs = 500;
    int m_iCurrentPage = 0;
    int m_iLastPage = 0;
    int m_iChildrenPerPage = 1;
    float m_fDragThreshold = 5.0f;
    std::vector<Vec3f> m_HomePositions;
    bool m_bFreeze = false;
    Vec3f m_vPageStep;
    Vec3f m_vRemaining;
    Vec3f m_vSpeed;
    Vec3f m_vPressPosition;
    Vec3f m_vLastDragPosition;
    Vec3f m_vDragStart;
    int64_t m_iPressTimeMs = 0;
    bool m_bDragging = false;
    bool m_bPressed = false;
    float m_fDeceleration = 0.0f;
    std::vector<SFade> m_Fades;
    std::vector<SScale> m_Scales;
};

} // namespace qorgame
