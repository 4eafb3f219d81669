// The tree view's nodes: the node and tree styles, adding and inserting nodes, their sizes, places and styles,
// expanding and collapsing, the active and selected marks, and the walk to the next and previous node.

#include "guiext/GUITreeView.h"

#include <algorithm>

#include "gui/GUIButton.h"
#include "gui/GUIPropertyViewer.h"
#include "objects/GeometryMath.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"

namespace qorgame
{

namespace
{

// The pick mesh and the buttons copy through their protected copy constructors.
class CCopiedTriangle : public CTriangleObject3D
{
public:
    explicit CCopiedTriangle(const CTriangleObject3D& other) : CTriangleObject3D(other) {}
};

class CCopiedButton : public CGUIButton
{
public:
    explicit CCopiedButton(const CGUIButton& other) : CGUIButton(other) {}
};

} // namespace

// ---- styles ----

TVNodeStyle::~TVNodeStyle() = default;

std::unique_ptr<TVNodeStyle> TVNodeStyle::Clone() const
{
    auto copy = std::make_unique<TVNodeStyle>(level, parentStyle);
    for (int i = 0; i < MODEL_COUNT; ++i)
    {
        if (models[i])
        {
            copy->models[i] = std::make_unique<CStaticObject3D>(*models[i]);
        }
    }
    if (trigger)
    {
        copy->trigger = std::make_unique<CCopiedTriangle>(*trigger);
    }
    if (expandButton)
    {
        copy->expandButton = std::make_unique<CCopiedButton>(*expandButton);
    }
    if (collapseButton)
    {
        copy->collapseButton = std::make_unique<CCopiedButton>(*collapseButton);
    }
    return copy;
}

TVTreeStyle::TVTreeStyle() = default;
TVTreeStyle::~TVTreeStyle() = default;

// ---- nodes ----

TreeViewNode::TreeViewNode(CGUITreeView* holder, CGUIBaseObject* parent) : CGUIBaseObject(parent), m_pHolder(holder)
{
    float height = 0.0f;
    if (m_pHolder != nullptr && m_pHolder->GetRowHeight(height))
    {
        m_Row.height = height;
        m_Row.top = height;
        m_Row.bottom = 0.0f;
    }
    RefreshSize();
}

TreeViewNode::~TreeViewNode()
{
    // The child nodes go with the widget child list; the viewer before the style whose buttons it shows.
    m_ChildNodes.clear();
    m_pViewer.reset();
    m_pStyle.reset();
}

bool TreeViewNode::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    return CGUIBaseObject::LoadProperty(element, root, flags);
}

void TreeViewNode::RefreshSiblings()
{
    if (m_pParentNode == nullptr)
    {
        return;
    }
    std::vector<TreeViewNode*>& list = m_pParentNode->m_ChildNodes;
    for (size_t i = 0; i < list.size(); ++i)
    {
        list[i]->m_pPrev = i > 0 ? list[i - 1] : nullptr;
        list[i]->m_pNext = i + 1 < list.size() ? list[i + 1] : nullptr;
    }
}

TreeViewNode* TreeViewNode::AddChild()
{
    auto owned = std::unique_ptr<TreeViewNode>(new TreeViewNode(m_pHolder, this));
    TreeViewNode* node = owned.get();
    node->m_iLevel = m_iLevel + 1;
    node->m_pParentNode = this;
    m_ChildNodes.push_back(node);
    CGUIBaseObject::AddChild(std::move(owned));
    node->RefreshSiblings();
    RefreshSize();
    RefreshPos();
    return node;
}

TreeViewNode* TreeViewNode::MakeSibling(bool before)
{
    TreeViewNode* parent = m_pParentNode;
    if (parent == nullptr)
    {
        return nullptr;
    }
    auto owned = std::unique_ptr<TreeViewNode>(new TreeViewNode(m_pHolder, parent));
    TreeViewNode* node = owned.get();
    node->m_iLevel = m_iLevel;
    node->m_pParentNode = parent;
    auto at = std::find(parent->m_ChildNodes.begin(), parent->m_ChildNodes.end(), this);
    parent->m_ChildNodes.insert(before ? at : at + 1, node);
    parent->CGUIBaseObject::AddChild(std::move(owned));
    node->RefreshSiblings();
    parent->RefreshSize();
    parent->RefreshPos();
    return node;
}

TreeViewNode* TreeViewNode::InsertBefore()
{
    return MakeSibling(true);
}

TreeViewNode* TreeViewNode::InsertAfter()
{
    return MakeSibling(false);
}

void TreeViewNode::RefreshSize()
{
    for (TreeViewNode* node = this; node != nullptr; node = node->m_pParentNode)
    {
        if (!node->m_bExpanded)
        {
            node->m_Extent.height = node->m_Row.height;
            node->m_Extent.width = node->m_Row.width;
            node->m_Extent.right = node->m_Extent.left + node->m_Row.width;
        }
        else
        {
            float height = node->m_pParentNode != nullptr ? node->m_Row.height : 0.0f;
            for (TreeViewNode* child : node->m_ChildNodes)
            {
                height += child->m_Extent.height;
            }
            node->m_Extent.height = height;
        }
        node->m_Extent.top = node->m_Extent.bottom + node->m_Extent.height;
    }
}

void TreeViewNode::RefreshPos()
{
    // Everything from this row on in pre-order is placed again, iteratively so a deep tree cannot overflow.
    for (TreeViewNode* node = this; node != nullptr; node = node->NextVisibleNode())
    {
        if (node->m_pPrev != nullptr)
        {
            const Vec3f at = node->m_pPrev->GetPosition3D();
            node->SetPosition3D(Vec3f(at.x, at.y, at.z - node->m_pPrev->m_Extent.height));
        }
        else if (node->m_pParentNode != nullptr && node->m_pParentNode->m_pParentNode != nullptr)
        {
            node->SetPosition3D(Vec3f(0.0f, 0.0f, -node->m_pParentNode->m_Row.height));
        }
        else if (node->m_pParentNode != nullptr)
        {
            node->SetPosition3D(Vec3f());
        }
        node->RefreshInnerViewPos();
    }
}

Vec3f TreeViewNode::GetWorldPosition()
{
    return TransformPoint(Vec3f(), GetTempMatrix3D());
}

void TreeViewNode::RefreshInnerViewPos()
{
    // The viewer is not in the widget tree, so it is placed in world units where its buttons are picked.
    if (!m_pViewer)
    {
        return;
    }
    float indent = 0.0f;
    if (m_pHolder != nullptr)
    {
        m_pHolder->GetLevelIndent(m_iLevel, indent);
    }
    const Vec3f at = GetWorldPosition();
    m_pViewer->SetPosition3D(Vec3f(at.x + indent, at.y, at.z));
}

void TreeViewNode::RefreshStyle()
{
    if (m_pHolder == nullptr || m_iLevel < 1)
    {
        return;
    }
    const bool parent = IsParent();
    if (m_pStyle && m_pStyle->level == m_iLevel && m_pStyle->parentStyle == parent)
    {
        return;
    }
    m_pViewer.reset();
    m_pStyle.reset();
    // A level without a style entry keeps no style and so draws no row.
    const TVNodeStyle* source = m_pHolder->GetNodeStyle(m_iLevel, parent);
    if (source == nullptr)
    {
        return;
    }
    m_pStyle = source->Clone();
    if (!parent)
    {
        return;
    }
    m_pViewer = std::make_unique<CGUIPropertyViewerVoid>(this);
    if (m_pStyle->collapseButton)
    {
        m_pViewer->AddView(&m_bExpanded, View::VIEW_VISIBLE, m_pStyle->collapseButton.get(), true, false, true);
    }
    if (m_pStyle->expandButton)
    {
        m_pViewer->AddView(&m_bExpanded, View::VIEW_HIDDEN, m_pStyle->expandButton.get(), true, false, true);
    }
    m_pViewer->RefreshValue();
    m_pViewer->SetVisible(true);
    RefreshInnerViewPos();
}

void TreeViewNode::ExpandAndLayOut()
{
    if (m_bExpanded)
    {
        return;
    }
    m_bExpanded = true;
    if (IsParent())
    {
        RefreshSize();
        RefreshPos();
    }
}

void TreeViewNode::Expand()
{
    ExpandAndLayOut();
}

void TreeViewNode::Collapse()
{
    if (!m_bExpanded)
    {
        return;
    }
    // A selected row about to be hidden hands its selection to this row; a deeper selection stays where it is.
    bool childSelected = false;
    for (TreeViewNode* child : m_ChildNodes)
    {
        if (child->m_bSelected)
        {
            childSelected = true;
            child->m_bSelected = false;
            if (m_pHolder != nullptr && m_pHolder->m_pSelected == child)
            {
                m_pHolder->m_pSelected = nullptr;
            }
        }
    }
    if (childSelected && !m_bSelected)
    {
        if (m_pHolder != nullptr)
        {
            m_pHolder->SetSelectedNode(this);
        }
        else
        {
            m_bSelected = true;
        }
    }
    m_bExpanded = false;
    if (IsParent())
    {
        RefreshSize();
        RefreshPos();
    }
}

void TreeViewNode::ExpandAll()
{
    Expand();
    for (TreeViewNode* child : m_ChildNodes)
    {
        child->ExpandAll();
    }
}

void TreeViewNode::CollapseAll()
{
    Collapse();
    for (TreeViewNode* child : m_ChildNodes)
    {
        child->CollapseAll();
    }
}

void TreeViewNode::SetActive(bool active)
{
    if (m_pHolder == nullptr)
    {
        m_bActiveNode = active;
    }
    else if (active)
    {
        m_pHolder->SetActivNode(this);
    }
    else
    {
        m_pHolder->InactivateNode(this);
    }
}

void TreeViewNode::SetSelected(bool selected)
{
    if (m_bSelected == selected)
    {
        return;
    }
    if (m_pHolder == nullptr)
    {
        m_bSelected = selected;
    }
    else if (selected)
    {
        m_pHolder->SetSelectedNode(this);
    }
    else
    {
        m_pHolder->UnselectNode(this);
    }
}

TreeViewNode* TreeViewNode::NextNode() const
{
    if (!m_ChildNodes.empty())
    {
        return m_ChildNodes.front();
    }
    for (const TreeViewNode* node = this; node != nullptr; node = node->m_pParentNode)
    {
        if (node->m_pNext != nullptr)
        {
            return node->m_pNext;
        }
    }
    return nullptr;
}

TreeViewNode* TreeViewNode::NextVisibleNode() const
{
    if (m_bExpanded && !m_ChildNodes.empty())
    {
        return m_ChildNodes.front();
    }
    for (const TreeViewNode* node = this; node != nullptr; node = node->m_pParentNode)
    {
        if (node->m_pNext != nullptr)
        {
            return node->m_pNext;
        }
    }
    return nullptr;
}

TreeViewNode* TreeViewNode::PrevNode() const
{
    if (m_pPrev != nullptr)
    {
        TreeViewNode* node = m_pPrev;
        while (!node->m_ChildNodes.empty())
        {
            node = node->m_ChildNodes.back();
        }
        return node;
    }
    return m_pParentNode != nullptr && m_pParentNode->m_iLevel > 0 ? m_pParentNode : nullptr;
}

TreeViewNode* TreeViewNode::PrevVisibleNode() const
{
    if (m_pPrev != nullptr)
    {
        TreeViewNode* node = m_pPrev;
        if (node->m_bExpanded)
        {
            while (!node->m_ChildNodes.empty())
            {
                node = node->m_ChildNodes.back();
            }
        }
        return node;
    }
    return m_pParentNode != nullptr && m_pParentNode->m_iLevel > 0 ? m_pParentNode : nullptr;
}

} // namespace qorgame
