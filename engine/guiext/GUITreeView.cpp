#include "guiext/GUITreeView.h"

#include <tinyxml.h>

#include <strings.h>

#include <algorithm>
#include <cstdlib>

#include "core/DebugLog.h"
#include "gui/GUIBackground.h"
#include "gui/GUIButton.h"
#include "gui/GUIInput.h"
#include "gui/GUIPropertyViewer.h"
#include "input/BaseInputKeyboard.h"
#include "input/BaseInputMouse.h"
#include "objects/GeometryMath.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "objects/PointObject3D.h"
#include "objects/ScriptFunctions.h"
#include "objects/StaticObject3D.h"
#include "objects/TriangleObject3D.h"
#include "render/BaseRenderSystem.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

const wchar_t* const kExpandCommand = L"GUITreeViewExpandBtnClick";
const wchar_t* const kCollapseCommand = L"GUITreeViewCollapseBtnClick";

// The pointer in interface units, on the plane of the rows.
Vec3f MouseInUnits(CMouseCursor* cursor)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr)
    {
        return Vec3f();
    }
    const qormath::Vec2<float> mouse = GetCursorPosition(cursor);
    return Vec3f(renderSystem->Convert2DToX3D(mouse.x, 0), 0.0f, renderSystem->Convert2DToZ3D(mouse.y, 0));
}

// The node a button viewer stands for: the viewer raises the button's events with itself as the object.
} // namespace

// ---- the nodes' update and drawing ----

int32_t TreeViewNode::Update(float dt, CMouseCursor* cursor)
{
    m_bHandled = false;
    if (m_iLevel > 0)
    {
        RefreshStyle();
        if (m_pStyle && m_pStyle->trigger)
        {
            m_pStyle->trigger->SetPosition3D(GetWorldPosition());
            if (!m_pStyle->trigger->PickOrthoPointY(MouseInUnits(cursor), 0))
            {
                if (m_pHolder != nullptr)
                {
                    m_pHolder->InactivateNode(this);
                }
                else
                {
                    m_bActiveNode = false;
                }
            }
            else
            {
                if (GetObjectMouse()->IsButton(0, 1))
                {
                    if (m_bSelected)
                    {
                        if (m_bExpanded)
                        {
                            Collapse();
                        }
                        else
                        {
                            ExpandAndLayOut();
                        }
                    }
                    else if (m_pHolder != nullptr)
                    {
                        m_pHolder->SetSelectedNode(this);
                    }
                    else
                    {
                        m_bSelected = true;
                    }
                }
                if (m_pHolder != nullptr)
                {
                    m_pHolder->SetActivNode(this);
                }
                else
                {
                    m_bActiveNode = true;
                }
            }
        }
    }
    if (m_pViewer)
    {
        RefreshInnerViewPos();
        m_pViewer->Update(dt, cursor);
    }
    if (m_bExpanded)
    {
        return CGUIBaseObject::Update(dt, cursor);
    }
    return 0;
}

bool TreeViewNode::Render()
{
    if (m_pHolder == nullptr || m_iLevel < 1)
    {
        return true;
    }
    // Without the offsets spline a row has no height nor indent: nothing of it is drawn.
    float height = 0.0f;
    if (!m_pHolder->GetRowHeight(height))
    {
        return true;
    }
    RefreshStyle();
    const Vec3f w = GetWorldPosition();
    const TVTreeStyle* tree = m_pHolder->GetTreeStyle();
    float indent = 0.0f;
    if (tree != nullptr && m_iLevel > 1 && m_pHolder->GetLevelIndent(m_iLevel - 1, indent))
    {
        CGUIBackground* corner = m_pNext == nullptr ? tree->lastCorner.get() : tree->middleCorner.get();
        if (corner != nullptr)
        {
            corner->SetPosition3D(Vec3f(w.x + indent, w.y - 15.0f, w.z));
            corner->Render();
        }
    }
    if (tree != nullptr && tree->verticalLine)
    {
        for (TreeViewNode* ancestor = m_pParentNode; ancestor != nullptr; ancestor = ancestor->m_pParentNode)
        {
            if (ancestor->m_iLevel > 1 && ancestor->m_pNext != nullptr &&
                m_pHolder->GetLevelIndent(ancestor->m_iLevel - 1, indent))
            {
                tree->verticalLine->SetPosition3D(Vec3f(w.x + indent, w.y - 15.0f, w.z));
                tree->verticalLine->Render();
            }
        }
    }
    if (m_pStyle)
    {
        CStaticObject3D* row =
            m_pStyle->models[m_bActiveNode ? TVNodeStyle::MODEL_ACTIVE : TVNodeStyle::MODEL_DEFAULT].get();
        if (row != nullptr)
        {
            row->SetPosition3D(Vec3f(w.x, w.y - 10.0f, w.z));
            row->Render();
        }
        CStaticObject3D* overlay = m_pStyle->models[TVNodeStyle::MODEL_SELECTED].get();
        if (m_bSelected && overlay != nullptr)
        {
            overlay->SetPosition3D(Vec3f(w.x, w.y - 10.0f, w.z));
            overlay->Render();
        }
    }
    if (m_pViewer && m_pHolder->GetLevelIndent(m_iLevel, indent))
    {
        m_pViewer->SetPosition3D(Vec3f(w.x + indent, w.y, w.z));
        m_pViewer->Render();
    }
    return true;
}

// ---- the view ----

CGUITreeView::CGUITreeView() : CGUITreeView(nullptr) {}

CGUITreeView::CGUITreeView(CGUIBaseObject* parent) : CGUIScrollableArea(parent) {}

CGUITreeView::~CGUITreeView()
{
    ReleaseTree();
}

void CGUITreeView::ReleaseTree()
{
    // The root is the last widget child the view made; the tree goes with it, before the styles its rows copy.
    m_pActive = nullptr;
    m_pSelected = nullptr;
    if (m_pRoot != nullptr)
    {
        for (auto it = m_Children.begin(); it != m_Children.end(); ++it)
        {
            if (it->get() == m_pRoot)
            {
                m_Children.erase(it);
                break;
            }
        }
        m_pRoot = nullptr;
    }
    m_NodeStyles.clear();
    m_pTreeStyle.reset();
    m_pTopModel.reset();
    m_pBottomModel.reset();
}

bool CGUITreeView::GetRowHeight(float& height) const
{
    CPointObject3D* spline = m_pTreeStyle ? m_pTreeStyle->offsetsSpline.get() : nullptr;
    if (spline == nullptr || spline->GetCountPoints() < 2)
    {
        return false;
    }
    height = spline->GetPoint(0, false).z - spline->GetPoint(1, false).z;
    return true;
}

bool CGUITreeView::GetLevelIndent(int level, float& indent) const
{
    CPointObject3D* spline = m_pTreeStyle ? m_pTreeStyle->offsetsSpline.get() : nullptr;
    if (spline == nullptr || level < 0 || static_cast<uint32_t>(level) >= spline->GetCountPoints() ||
        spline->GetCountPoints() < 2)
    {
        return false;
    }
    indent = spline->GetPoint(static_cast<uint32_t>(level), false).x - spline->GetPoint(1, false).x;
    return true;
}

const TVNodeStyle* CGUITreeView::GetNodeStyle(int level, bool parent) const
{
    if (level < 1 || static_cast<size_t>(level) > m_NodeStyles.size())
    {
        return nullptr;
    }
    const auto& pair = m_NodeStyles[static_cast<size_t>(level - 1)];
    return parent ? pair.first.get() : pair.second.get();
}

void CGUITreeView::LoadModel(const std::wstring& file, const std::wstring& name, std::unique_ptr<CStaticObject3D>& out)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    if (renderSystem == nullptr || !renderSystem->IsFileModel(file, name))
    {
        return;
    }
    out = std::make_unique<CStaticObject3D>();
    if (!out->LoadModel(file.c_str(), name.c_str(), 0x10009u))
    {
        out.reset();
    }
}

bool CGUITreeView::LoadTModel(const std::wstring& file, const std::wstring& name,
                              std::unique_ptr<CTriangleObject3D>& out)
{
    out = std::make_unique<CTriangleObject3D>();
    if (!out->LoadModel(file.c_str(), name.c_str(), 1))
    {
        out.reset();
        return false;
    }
    return true;
}

void CGUITreeView::LoadStyleModels(TVNodeStyle& style, const std::wstring& name)
{
    const std::wstring file = GetDefaultFileModel();
    LoadModel(file, name + L"_def", style.models[TVNodeStyle::MODEL_DEFAULT]);
    LoadModel(file, name + L"_sel", style.models[TVNodeStyle::MODEL_ACTIVE]);
    LoadModel(file, name + L"_act", style.models[TVNodeStyle::MODEL_SELECTED]);
    LoadModel(file, name + L"_dis", style.models[TVNodeStyle::MODEL_DISABLED]);
    LoadModel(file, name + L"_down", style.models[TVNodeStyle::MODEL_DOWN]);
    const std::wstring triggers = GetDefaultTriggerModel();
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    const bool upper = renderSystem != nullptr && renderSystem->IsFileModel(triggers, name + L"_T");
    LoadTModel(triggers, name + (upper ? L"_T" : L"_t"), style.trigger);
}

bool CGUITreeView::LoadProperty(TiXmlElement* element, bool root, uint32_t flags)
{
    // A second load frees the tree, the styles and the models of the first.
    ReleaseTree();
    bool result = CGUIScrollableArea::LoadProperty(element, root, flags);
    if (element == nullptr)
    {
        return result;
    }

    if (!GetEdgeElementMissing())
    {
        const char* const names[2] = {"TopModel", "BottomModel"};
        std::unique_ptr<CStaticObject3D>* const slots[2] = {&m_pTopModel, &m_pBottomModel};
        for (int i = 0; i < 2; ++i)
        {
            TiXmlElement* model = FindComponent(element, "Model", names[i]);
            const TiXmlAttribute* file = model ? FindAttributeUpper(model, "FileName") : nullptr;
            const TiXmlAttribute* name = model ? FindAttributeUpper(model, "ModelName") : nullptr;
            if (file == nullptr || name == nullptr)
            {
                continue;
            }
            auto loaded = std::make_unique<CStaticObject3D>();
            if (loaded->LoadModel(ValueUnicode(file).c_str(), ValueUnicode(name).c_str(), 0x10009u))
            {
                *slots[i] = std::move(loaded);
            }
            else
            {
                QOR_LOG_ERROR("", L"TopModel initialization.");
            }
        }
    }

    CScriptFunctions* commands = CGlobalScriptSystemGetInstance();
    if (!commands->CommandBinded(kExpandCommand))
    {
        commands->AddCommand(kExpandCommand, &CGUITreeView::ExpandButtonClicked);
    }
    if (!commands->CommandBinded(kCollapseCommand))
    {
        commands->AddCommand(kCollapseCommand, &CGUITreeView::CollapseButtonClicked);
    }

    m_pTreeStyle = std::make_unique<TVTreeStyle>();
    TiXmlElement* spline = FindComponent(element, "Spline", "OffsetsSpline");
    const TiXmlAttribute* splineModel = spline ? FindAttributeUpper(spline, "ModelName") : nullptr;
    const TiXmlAttribute* splineFile = spline ? FindAttributeUpper(spline, "FileName") : nullptr;
    if (splineModel == nullptr || splineFile == nullptr)
    {
        QOR_LOG_ERROR("", L"Spline load.");
        result = false;
    }
    else
    {
        auto offsets = std::make_unique<CPointObject3D>();
        if (offsets->LoadModel(ValueUnicode(splineFile).c_str(), ValueUnicode(splineModel).c_str(), 1))
        {
            m_pTreeStyle->offsetsSpline = std::move(offsets);
        }
        else
        {
            QOR_LOG_ERROR("", L"GUIScrolleble initialization, Spline load.");
            result = false;
        }
    }

    if (TiXmlElement* lines = FirstChildElementUpper(element, "Lines"))
    {
        const char* const names[3] = {"Vertical", "DCorner", "Corner"};
        std::unique_ptr<CGUIBackground>* const slots[3] = {&m_pTreeStyle->verticalLine, &m_pTreeStyle->middleCorner,
                                                           &m_pTreeStyle->lastCorner};
        for (int i = 0; i < 3; ++i)
        {
            TiXmlElement* line = FindComponent(lines, "Background", names[i]);
            std::unique_ptr<CGUIBaseObject> made(line != nullptr ? MakeGUIElement(line, false, flags) : nullptr);
            if (auto* background = dynamic_cast<CGUIBackground*>(made.get()))
            {
                made.release();
                slots[i]->reset(background);
            }
            if (!*slots[i])
            {
                result = false;
            }
        }
    }

    if (TiXmlElement* styles = FirstChildElementUpper(element, "NodeStyles"))
    {
        for (TiXmlElement* style = styles->FirstChildElement(); style != nullptr; style = style->NextSiblingElement())
        {
            if (strcasecmp(style->Value(), "Style") != 0)
            {
                continue;
            }
            const TiXmlAttribute* levelAttribute = FindAttributeUpper(style, "Level");
            const int level = levelAttribute != nullptr ? std::atoi(levelAttribute->Value()) : -1;
            auto parentStyle = std::make_unique<TVNodeStyle>(level, true);
            auto childStyle = std::make_unique<TVNodeStyle>(level, false);
            if (TiXmlElement* child = FirstChildElementUpper(style, "ChildStyle"))
            {
                if (const TiXmlAttribute* name = FindAttributeUpper(child, "LoadName"))
                {
                    LoadStyleModels(*childStyle, ValueUnicode(name));
                }
            }
            if (TiXmlElement* parent = FirstChildElementUpper(style, "ParentStyle"))
            {
                if (const TiXmlAttribute* name = FindAttributeUpper(parent, "LoadName"))
                {
                    LoadStyleModels(*parentStyle, ValueUnicode(name));
                }
                TiXmlElement* expand = FindComponent(parent, "Button", "ExpandBtn");
                TiXmlElement* collapse = FindComponent(parent, "Button", "CollapseBtn");
                if (expand != nullptr && collapse != nullptr)
                {
                    std::unique_ptr<CGUIBaseObject> expandMade(MakeGUIElement(expand, false, flags));
                    std::unique_ptr<CGUIBaseObject> collapseMade(MakeGUIElement(collapse, false, flags));
                    if (auto* button = dynamic_cast<CGUIButton*>(expandMade.get()))
                    {
                        expandMade.release();
                        parentStyle->expandButton.reset(button);
                        button->SetCommand(kGuiMouseUp, kExpandCommand);
                    }
                    if (auto* button = dynamic_cast<CGUIButton*>(collapseMade.get()))
                    {
                        collapseMade.release();
                        parentStyle->collapseButton.reset(button);
                        button->SetCommand(kGuiMouseUp, kCollapseCommand);
                    }
                }
            }
            m_NodeStyles.emplace_back(std::move(parentStyle), std::move(childStyle));
        }
    }

    if (CPointObject3D* offsets = m_pTreeStyle->offsetsSpline.get())
    {
        const Vec3f first = offsets->GetPoint(0, true);
        const Vec3f at = offsets->GetPosition3D();
        SetPosition3D(Vec3f(first.x + at.x, first.y + at.y, first.z + at.z));
    }
    MakeRoot();
    SetAlpha(m_fAlpha);
    for (const auto& child : m_Children)
    {
        child->SetMaxAlpha(m_fMaxAlpha * m_fAlpha);
    }
    return result;
}

void CGUITreeView::MakeRoot()
{
    auto owned = std::unique_ptr<TreeViewNode>(new TreeViewNode(this, nullptr));
    m_pRoot = owned.get();
    m_pRoot->m_bExpanded = true;
    m_pRoot->RefreshSize();
    CGUIBaseObject::AddChild(std::move(owned));
    PlaceRoot();
}

void CGUITreeView::PlaceRoot()
{
    if (m_pRoot == nullptr)
    {
        return;
    }
    const Vec3f at = GetPosition3D();
    m_pRoot->SetPosition3D(Vec3f(at.x + m_vScrollOffset.x, at.y + m_vScrollOffset.y, at.z + m_vScrollOffset.z));
}

void CGUITreeView::Clear()
{
    m_pActive = nullptr;
    m_pSelected = nullptr;
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it)
    {
        if (it->get() == m_pRoot)
        {
            m_Children.erase(it);
            break;
        }
    }
    m_pRoot = nullptr;
    MakeRoot();
}

void CGUITreeView::SetScrollX(float fraction)
{
    CGUIScrollableArea::SetScrollX(fraction);
    PlaceRoot();
}

void CGUITreeView::SetScrollZ(float fraction)
{
    CGUIScrollableArea::SetScrollZ(fraction);
    PlaceRoot();
}

void CGUITreeView::InactivateNode(TreeViewNode* node)
{
    if (node == nullptr || node->m_pHolder != this)
    {
        return;
    }
    node->m_bActiveNode = false;
    if (m_pActive == node)
    {
        m_pActive = nullptr;
    }
}

void CGUITreeView::UnselectNode(TreeViewNode* node)
{
    if (node == nullptr || node->m_pHolder != this)
    {
        return;
    }
    node->m_bSelected = false;
    if (m_pSelected == node)
    {
        m_pSelected = nullptr;
    }
}

namespace
{

// The ancestors of a row that are collapsed open, innermost first, so the row becomes visible.
void OpenAncestors(TreeViewNode* node)
{
    for (TreeViewNode* ancestor = node->GetParent(); ancestor != nullptr; ancestor = ancestor->GetParent())
    {
        ancestor->Expand();
    }
}

} // namespace

void CGUITreeView::SetActivNode(TreeViewNode* node)
{
    if (node != nullptr && node->m_pHolder != this)
    {
        return;
    }
    if (m_pActive != nullptr)
    {
        m_pActive->m_bActiveNode = false;
    }
    m_pActive = node;
    if (node != nullptr)
    {
        node->m_bActiveNode = true;
        OpenAncestors(node);
    }
}

void CGUITreeView::SetSelectedNode(TreeViewNode* node)
{
    if (node != nullptr && node->m_pHolder != this)
    {
        return;
    }
    if (m_pSelected != nullptr)
    {
        m_pSelected->m_bSelected = false;
    }
    m_pSelected = node;
    if (node != nullptr)
    {
        node->m_bSelected = true;
        OpenAncestors(node);
    }
}

int32_t CGUITreeView::Update(float dt, CMouseCursor* cursor)
{
    // The pointer comes from the cursor passed in (the mouse without one); the keys from the GUI keyboard.
    qorcore::CBaseInputKeyboard* keyboard = GetGuiKeyboard();
    if (keyboard != nullptr && m_pActive != nullptr)
    {
        if (keyboard->IsVKey(kVkUp, kKeyPressed))
        {
            if (TreeViewNode* previous = m_pActive->PrevVisibleNode())
            {
                SetActivNode(previous);
            }
        }
        if (keyboard->IsVKey(kVkDown, kKeyPressed))
        {
            if (TreeViewNode* next = m_pActive->NextVisibleNode())
            {
                SetActivNode(next);
            }
        }
        if (keyboard->IsVKey(kVkLeft, kKeyPressed) && m_pActive->m_pParentNode != nullptr)
        {
            if (!m_pActive->IsParent() || !m_pActive->m_bExpanded)
            {
                SetActivNode(m_pActive->m_pParentNode);
            }
            else
            {
                m_pActive->Collapse();
            }
        }
        if (keyboard->IsVKey(kVkRight, kKeyPressed) && m_pActive->IsParent())
        {
            if (!m_pActive->m_bExpanded)
            {
                m_pActive->ExpandAndLayOut();
            }
            else
            {
                SetActivNode(m_pActive->m_ChildNodes.front());
            }
        }
        if (keyboard->IsVKey(kVkReturn, kKeyPressed))
        {
            UnselectNode(m_pSelected);
            SetSelectedNode(m_pActive);
        }
    }

    int32_t result = 0;
    const Vec3f mouse = MouseInUnits(cursor);
    if (mouse.x >= m_ViewRect.left && mouse.x <= m_ViewRect.right && mouse.z >= m_ViewRect.bottom &&
        mouse.z <= m_ViewRect.top)
    {
        result = CGUIBaseObject::Update(dt, cursor);
    }

    float height = 0.0f;
    if (m_pRoot != nullptr)
    {
        for (TreeViewNode* node = m_pRoot->NextVisibleNode(); node != nullptr; node = node->NextVisibleNode())
        {
            height += node->m_Row.height;
        }
    }
    const float oldHeight = m_ContentRect.height;
    m_ContentRect.height = height;
    m_ContentRect.top = m_ContentRect.bottom + height;
    m_fScrollZ = height != 0.0f ? oldHeight * m_fScrollZ / height : 0.0f;

    const float range = height - m_ViewRect.height;
    const float fraction = range <= 0.0f || range < m_vScrollOffset.z ? 0.0f : m_vScrollOffset.z / range;
    if (fraction != m_fScrollZ)
    {
        SetScrollZ(fraction);
    }
    return result;
}

bool CGUITreeView::Render()
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    const bool masks = GetEdgeElementMissing();
    if (masks)
    {
        if (renderSystem != nullptr)
        {
            renderSystem->SetGlobalZEnable(true, true);
        }
        for (int i = 0; i < EDGE_COUNT; ++i)
        {
            if (CStaticObject3D* edge = GetEdge(i))
            {
                edge->RenderTruncateTexture();
            }
        }
    }
    if (m_pBottomModel)
    {
        m_pBottomModel->Render();
    }
    // Only rows that reach into the view are drawn.
    if (m_pRoot != nullptr)
    {
        for (TreeViewNode* node = m_pRoot->NextVisibleNode(); node != nullptr; node = node->NextVisibleNode())
        {
            const float z = node->GetWorldPosition().z;
            const float half = node->m_Row.height / 2.0f;
            if (z - half <= m_ViewRect.top && m_ViewRect.bottom < z + half)
            {
                node->Render();
            }
        }
    }
    if (masks && renderSystem != nullptr)
    {
        renderSystem->PopGlobalZEnable();
    }
    if (m_pTopModel)
    {
        m_pTopModel->Render();
    }
    return true;
}

TreeViewNode* CGUITreeView::NodeOfViewer(void* object)
{
    // The viewer raises its buttons' events with itself as the object; its owner data is the row.
    auto* viewer = dynamic_cast<CGUIPropertyViewerVoid*>(static_cast<CBaseObject*>(object));
    return viewer != nullptr ? static_cast<TreeViewNode*>(viewer->GetOriginalData()) : nullptr;
}

void CGUITreeView::ExpandButtonClicked(void* object)
{
    TreeViewNode* node = NodeOfViewer(object);
    if (node == nullptr)
    {
        return;
    }
    if (!node->m_bHandled && !node->m_bExpanded)
    {
        node->ExpandAndLayOut();
    }
    node->m_bHandled = true;
}

void CGUITreeView::CollapseButtonClicked(void* object)
{
    TreeViewNode* node = NodeOfViewer(object);
    if (node == nullptr)
    {
        return;
    }
    if (!node->m_bHandled)
    {
        node->Collapse();
    }
    node->m_bHandled = true;
}

bool CGUITreeView::Release(int32_t mode)
{
    ReleaseTree();
    return CGUIScrollableArea::Release(mode);
}

void AddModelNamesToList(std::list<std::wstring>& names, CBaseObject* object)
{
    if (object == nullptr)
    {
        return;
    }
    const uint32_t count = object->GetCountModels();
    for (uint32_t i = 0; i < count; ++i)
    {
        wchar_t buffer[260] = {};
        if (object->GetNameModel(i, buffer, 260) != 0)
        {
            buffer[259] = L'\0';
            names.emplace_back(buffer);
        }
    }
}

} // namespace qorgame
