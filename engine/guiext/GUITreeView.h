#pragma once
// A tree of rows inside a scrollable area. The owner builds the tree at run time (AddChild, InsertBefore,
// InsertAfter on nodes); the view's XML gives only the looks: per-level row styles (models for the states, a pick
// mesh, expand and collapse buttons for rows with children), connector lines and an offsets spline whose points
// fix the row height (z of point 0 − z of point 1) and the indent of each level (x of point L − x of point 1).
// The row under the mouse is the active row, a clicked row the selected one; arrow keys and Enter move them. The
// vertical scroll range follows the height of the visible rows, and only rows inside the view are drawn.
// Nodes own their child nodes (through the widget child list, so they move with their parent); a row whose level
// has no style or spline point, or a view without a spline, draws nothing for it rather than reading past the
// tables. A second load frees what the first loaded, the tree included. Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "guiext/GUIScrollableArea.h"
#include "objects/PointObject3D.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

namespace qorgame
{

class CGUIPropertyViewerVoid;
class CGUITreeView;

// The look of the rows of one level, in the parent (with children) or child variant.
struct TVNodeStyle
{
    enum : int
    {
        MODEL_DEFAULT = 0,  // "_def"
        MODEL_SELECTED = 1, // "_act", the overlay of the selected row
        MODEL_ACTIVE = 2,   // "_sel", the row under the mouse
        MODEL_DISABLED = 3, // "_dis"
        MODEL_DOWN = 4,     // "_down"
        MODEL_COUNT = 5,
    };

    TVNodeStyle() = default;
    TVNodeStyle(int level, bool parent) : level(level), parentStyle(parent) {}
    // Owned parts: copies would share them, so a style is copied only through Clone.
    TVNodeStyle(const TVNodeStyle&) = delete;
    TVNodeStyle& operator=(const TVNodeStyle&) = delete;
    ~TVNodeStyle();

    // Same level and variant, each present part copied.
    std::unique_ptr<TVNodeStyle> Clone() const;

    int level = -1;
    bool parentStyle = false;
    std::unique_ptr<CStaticObject3D> models[MODEL_COUNT];
    std::unique_ptr<CTriangleObject3D> trigger;
    std::unique_ptr<CGUIButton> expandButton;
    std::unique_ptr<CGUIButton> collapseButton;
};

// The connector lines and the offsets spline, shared by every row of a view.
struct TVTreeStyle
{
    TVTreeStyle();
    TVTreeStyle(const TVTreeStyle&) = delete;
    TVTreeStyle& operator=(const TVTreeStyle&) = delete;
    ~TVTreeStyle();

    std::unique_ptr<CGUIBackground> verticalLine;
    std::unique_ptr<CGUIBackground> middleCorner;
    std::unique_ptr<CGUIBackground> lastCorner;
    std::unique_ptr<CPointObject3D> offsetsSpline;
};

class TreeViewNode : public CGUIBaseObject
{
    friend class CGUITreeView;

public:
    TreeViewNode(const TreeViewNode&) = delete;
    TreeViewNode& operator=(const TreeViewNode&) = delete;
    ~TreeViewNode() override;

    // A new last child (level + 1); this node and everything below it laid out again.
    TreeViewNode* AddChild();
    // A new sibling just before (after) this node; null for the root.
    TreeViewNode* InsertBefore();
    TreeViewNode* InsertAfter();

    void Expand();
    // Moves a direct child's selection to this node, then collapses; a collapsed node is left alone.
    void Collapse();
    void ExpandAll();
    void CollapseAll();
    void SetActive(bool active);
    void SetSelected(bool selected);

    int GetLevel() const { return m_iLevel; }
    bool IsParent() const { return !m_ChildNodes.empty(); }
    CGUITreeView* GetHolder() const { return m_pHolder; }
    bool GetExpanded() const { return m_bExpanded; }
    bool GetActiv() const { return m_bActiveNode; }
    bool GetSelected() const { return m_bSelected; }
    TreeViewNode* GetParent() const { return m_pParentNode; }
    TreeViewNode* PrevSibling() const { return m_pPrev; }
    TreeViewNode* NextSibling() const { return m_pNext; }
    const std::vector<TreeViewNode*>& GetChildNodes() const { return m_ChildNodes; }
    void* GetViewData() const { return nullptr; }
    const qormath::Rect2<float>& GetExtentRect() const { return m_Extent; }
    const qormath::Rect2<float>& GetRowRect() const { return m_Row; }
    CGUIPropertyViewerVoid* GetButtonViewer() const { return m_pViewer.get(); }
    const TVNodeStyle* GetStyle() const { return m_pStyle.get(); }

    // Pre-order neighbours; the visible forms enter only expanded nodes.
    TreeViewNode* NextNode() const;
    TreeViewNode* NextVisibleNode() const;
    TreeViewNode* PrevNode() const;
    TreeViewNode* PrevVisibleNode() const;

    // Picks the row with the mouse (click selects, a click on the selected row toggles it), then the buttons and,
    // when expanded, the children.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // Connectors, the row's model and the button viewer; the root draws nothing. True.
    bool Render() override;

    // The world position: the translation of the combined matrix.
    Vec3f GetWorldPosition();

protected:
    TreeViewNode(CGUITreeView* holder, CGUIBaseObject* parent);
    using CGUIBaseObject::LoadProperty;
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;

    void RefreshSize();
    void RefreshPos();
    void RefreshInnerViewPos();
    void RefreshViewPos() { RefreshInnerViewPos(); }
    void RefreshSiblings();
    void RefreshStyle();
    // Expands a collapsed node, laying it out again when it has children.
    void ExpandAndLayOut();
    TreeViewNode* MakeSibling(bool before);

    bool m_bHandled = false;
    bool m_bExpanded = false;
    bool m_bActiveNode = false;
    bool m_bSelected = false;
    qormath::Rect2<float> m_Extent;
    qormath::Rect2<float> m_Row;
    int m_iLevel = 0;
    TreeViewNode* m_pParentNode = nullptr;
    TreeViewNode* m_pPrev = nullptr;
    TreeViewNode* m_pNext = nullptr;
    // In order; owned through the widget child list.
    std::vector<TreeViewNode*> m_ChildNodes;
    std::unique_ptr<TVNodeStyle> m_pStyle;
    std::unique_ptr<CGUIPropertyViewerVoid> m_pViewer;
    CGUITreeView* m_pHolder = nullptr;
};

class CGUITreeView : public CGUIScrollableArea
{
    friend class TreeViewNode;

public:
    CGUITreeView();
    explicit CGUITreeView(CGUIBaseObject* parent);
    CGUITreeView(const CGUITreeView&) = delete;
    CGUITreeView& operator=(const CGUITreeView&) = delete;
    ~CGUITreeView() override;

    TreeViewNode* GetRootNode() const { return m_pRoot; }
    TreeViewNode* GetSelectedNode() const { return m_pSelected; }
    TreeViewNode* GetActiveNode() const { return m_pActive; }
    bool CanScroll() const { return m_ContentRect.height - m_ViewRect.height > 0.0f; }
    void SetActivNode(TreeViewNode* node);
    void SetSelectedNode(TreeViewNode* node);
    // Deletes the tree and starts a new empty one.
    void Clear();

    void SetScrollX(float fraction) override;
    void SetScrollZ(float fraction) override;
    // Arrow keys and Enter on the active row, the rows while the mouse is inside the view, then the scroll range.
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // Edge masks (when an edge element is missing), the bottom model, the rows inside the view, the top model.
    bool Render() override;

    const TVTreeStyle* GetTreeStyle() const { return m_pTreeStyle.get(); }
    size_t GetCountNodeStyles() const { return m_NodeStyles.size(); }
    CStaticObject3D* GetTopModel() const { return m_pTopModel.get(); }
    CStaticObject3D* GetBottomModel() const { return m_pBottomModel.get(); }
    // Row height and level indent from the offsets spline; false when the spline or its point is missing.
    bool GetRowHeight(float& height) const;
    bool GetLevelIndent(int level, float& indent) const;
    // The style pair entry for a level (1 and up), null beyond the loaded styles.
    const TVNodeStyle* GetNodeStyle(int level, bool parent) const;
    // The tree, the styles and the models, then the area's parts.
    bool Release(int32_t mode) override;

    // The button commands: the object is the row's button viewer, whose owner data is the row.
    static void ExpandButtonClicked(void* object);
    static void CollapseButtonClicked(void* object);

protected:
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CGUIScrollableArea::LoadProperty;
    // The model when the render system's file holds it; out unchanged otherwise, null when its load fails.
    static void LoadModel(const std::wstring& file, const std::wstring& name, std::unique_ptr<CStaticObject3D>& out);
    static bool LoadTModel(const std::wstring& file, const std::wstring& name, std::unique_ptr<CTriangleObject3D>& out);
    void LoadStyleModels(TVNodeStyle& style, const std::wstring& name);
    void InactivateNode(TreeViewNode* node);
    void UnselectNode(TreeViewNode* node);
    void MakeRoot();
    void ReleaseTree();
    void PlaceRoot();
    static TreeViewNode* NodeOfViewer(void* object);

    TreeViewNode* m_pRoot = nullptr; // owned through the widget child list
    TreeViewNode* m_pActive = nullptr;
    TreeViewNode* m_pSelected = nullptr;
    std::unique_ptr<TVTreeStyle> m_pTreeStyle;
    std::vector<std::pair<std::unique_ptr<TVNodeStyle>, std::unique_ptr<TVNodeStyle>>> m_NodeStyles;
    std::unique_ptr<CStaticObject3D> m_pBottomModel;
    std::unique_ptr<CStaticObject3D> m_pTopModel;
};

// Appends the name of every model the object holds; nothing for a null object.
void AddModelNamesToList(std::list<std::wstring>& names, CBaseObject* object);

} // namespace qorgame
