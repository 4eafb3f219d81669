#include "gui/GUIMessageBox.h"

#include <tinyxml.h>

#include <cmath>
#include <algorithm>
#include <cstring>
#include <memory>

#include "core/DebugLog.h"
#include "font/BaseFontManager.h"
#include "gui/GUIButton.h"
#include "gui/GUICheckBox.h"
#include "gui/GUILabel.h"
#include "mesh/Mesh.h"
#include "mesh/SubMesh.h"
#include "objects/ObjectInput.h"
#include "objects/ObjectRenderSystem.h"
#include "render/RenderSystemWinClassic.h"
#include "xml/TiXmlDocumentW.h"
#include "xml/XmlAttributeAccess.h"
#include "xml/XmlElementAccess.h"
#include "xml/XmlName.h"
#include "xml/XmlNodeAccess.h"

namespace qorgame
{

namespace
{

const char* const kPieceNames[CGUIMessageBox::kCountPieces] = {"N_TL", "N_TC", "N_TR", "N_CL", "N_CC",
                                                               "N_CR", "N_BL", "N_BC", "N_BR"};
const char* const kTileNames[5] = {"N_TC", "N_CL", "N_CR", "N_BC", "N_CC"};
const char* const kMarginNames[] = {"TextTop", "TextBottom",   "TextX",        "TitleTop", "TitleBottom",
                                    "ButtonX", "ButtonBottom", "ButtonCenter", "CheckX",   "CheckBottom"};
constexpr uint32_t kFrameBytes = 54 * 5 * 4;
constexpr uint32_t kFrameFormat = 0x102;
constexpr float kClassify = 0.0001f;

SColorMaterial WhiteMaterial()
{
    SColorMaterial material;
    material.diffuse = SRGBColor(1, 1, 1, 1);
    material.ambient = SRGBColor(1, 1, 1, 1);
    return material;
}

} // namespace

float SnapHalfTowardZero(float v)
{
    return v >= 0.0f ? std::ceil(v - 0.5f) : std::floor(v + 0.5f);
}

CGUIMessageBox::CGUIMessageBox() : CGUIMessageBox(nullptr) {}

CGUIMessageBox::CGUIMessageBox(CGUIBaseObject* parent) : CGUIBaseObject(parent), m_Material(WhiteMaterial()) {}

CGUIMessageBox::~CGUIMessageBox()
{
    ReleaseBox();
}

void CGUIMessageBox::ReleaseBox()
{
    std::fill(std::begin(m_Vertices), std::end(m_Vertices), 0.0f);
    for (auto& piece : m_PieceUV)
    {
        for (auto& uv : piece)
        {
            uv[0] = uv[1] = 0.0f;
        }
    }
    std::fill(std::begin(m_Tiles), std::end(m_Tiles), 0.0f);
    std::fill(std::begin(m_Margins), std::end(m_Margins), 0.0f);
    m_fTileX = m_fTileZ = 0.0f;
    m_iTilesX = m_iTilesZ = 0;
    m_fCornerW = m_fCentreW = m_fCornerH = m_fCentreH = 0.0f;
    m_iRenderSettings = m_iDeclaration = -1;
    m_Material = WhiteMaterial();
    m_sShownText.clear();
    m_sShownTitle.clear();
    m_sText.clear();
    m_sTitle.clear();
    m_sCheckText.clear();
    for (std::wstring& name : m_sButtonNames)
    {
        name.clear();
    }
    m_iNamed[0] = m_iNamed[1] = m_iNamed[2] = -1;
    m_dwHorizontal = 1;
    m_dwVertical = 4;
    m_fTextWidth = m_fTitleWidth = 0.0f;
    m_iTextWrap = m_iTitleWrap = 0;
    m_sTextWrap.clear();
    m_sTitleWrap.clear();
    m_Buttons.clear();
    m_pCheckBox = nullptr;
    m_bShown = false;
    m_bCheckState = false;
    m_bCheckEnabled = false;
    m_dwResult = 0;
    m_FrameRect = qormath::Rect2<float>();
    for (qorcore::CTexture& texture : m_Textures)
    {
        texture.Release(0);
    }
    m_TextFont.Release(0);
    m_TitleFont.Release(0);
    m_VertexBuffer.Release(0);
    m_TextStyle = SInitInfoText();
    m_TitleStyle = SInitInfoText();
}

bool CGUIMessageBox::Release(int32_t mode)
{
    ReleaseBox();
    return CGUIBaseObject::Release(mode);
}

bool CGUIMessageBox::Load(const wchar_t* file, uint32_t flags)
{
    TiXmlDocumentW document;
    if (file == nullptr || !document.LoadFile(file))
    {
        QOR_LOG_ERROR("", L"No load file xml %ls.", file != nullptr ? file : L"");
        return false;
    }
    return Load(FirstChildElementUpper(&document, "MessageBox"), flags);
}

void CGUIMessageBox::LoadPiece(int index, const std::wstring& model, uint32_t flags)
{
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    qorcore::CMesh mesh;
    if (renderSystem == nullptr || !renderSystem->LoadMesh(m_sDefaultFileModel, mesh, model, flags))
    {
        return;
    }
    const qormath::AABBox3<float> box = mesh.GetBox();
    const float w = std::fabs(box.vMax.x - box.vMin.x);
    const float h = std::fabs(box.vMax.z - box.vMin.z);
    if (index == 0)
    {
        m_fCornerW = w;
        m_fCornerH = h;
        m_iRenderSettings = renderSystem->GetRenderSettingsID(L"MT_MISLYA");
    }
    else if (index == 4)
    {
        m_fCentreW = w;
        m_fCentreH = h;
    }
    qorcore::CTexture texture;
    if (mesh.GetTexture(0, 0, texture) && !texture.Empty())
    {
        m_Textures[index] = texture;
    }
    else
    {
        m_Textures[index].Release(0);
    }
    qorcore::CSubMesh sub;
    if (!mesh.GetSubMesh(0, sub) || sub.m_iCountVertex != 6 || sub.m_listVertexBuffer.size() < 2)
    {
        return;
    }
    void* positions = nullptr;
    void* coords = nullptr;
    qorcore::CVertexBuffer& p = sub.m_listVertexBuffer[0];
    qorcore::CVertexBuffer& t = sub.m_listVertexBuffer[1];
    if (p.GetLength() < 6 * 24 || t.GetLength() < 6 * 8 || !p.Lock(&positions, 0))
    {
        return;
    }
    if (!t.Lock(&coords, 0))
    {
        p.Unlock();
        return;
    }
    for (int v = 0; v < 6; ++v)
    {
        float xyz[3];
        float uv[2];
        std::memcpy(xyz, static_cast<const char*>(positions) + v * 24, sizeof(xyz));
        std::memcpy(uv, static_cast<const char*>(coords) + v * 8, sizeof(uv));
        const bool left = std::fabs(xyz[0] - box.vMin.x) <= kClassify;
        const bool top = std::fabs(xyz[2] - box.vMax.z) <= kClassify;
        // Slots in the vertex order top-left, bottom-left, top-right, bottom-left, bottom-right, top-right.
        int slots[2] = {4, -1};
        if (left && top)
        {
            slots[0] = 0;
        }
        else if (left)
        {
            slots[0] = 1;
            slots[1] = 3;
        }
        else if (top)
        {
            slots[0] = 2;
            slots[1] = 5;
        }
        for (int slot : slots)
        {
            if (slot < 0)
            {
                continue;
            }
            m_PieceUV[index][slot][0] = uv[0];
            m_PieceUV[index][slot][1] = uv[1];
        }
    }
    t.Unlock();
    p.Unlock();
}

bool CGUIMessageBox::LoadProperty(TiXmlElement* element, bool, uint32_t flags)
{
    if (element == nullptr)
    {
        QOR_LOG_ERROR("", L"Load label property.");
        return false;
    }
    if (!CGUIBaseObject::LoadProperty(element, false, flags))
    {
        QOR_LOG_ERROR("", L"Init base class.");
        return false;
    }
    TiXmlElement* property = FirstChildElementUpper(element, "Property");
    if (property == nullptr)
    {
        return true;
    }
    TiXmlElement* frame = FirstChildElementUpper(property, "Ramka");
    if (frame == nullptr)
    {
        QOR_LOG_ERROR("", L"No find teg <Ramka>");
        return false;
    }
    for (int i = 0; i < kCountPieces; ++i)
    {
        if (const TiXmlAttribute* name = FindAttributeUpper(frame, kPieceNames[i]))
        {
            LoadPiece(i, ValueUnicode(name), flags);
        }
    }
    if (const TiXmlElement* tiles = FirstChildElementUpper(property, "Tit"))
    {
        for (int i = 0; i < 5; ++i)
        {
            if (const TiXmlAttribute* a = FindAttributeUpper(tiles, kTileNames[i]))
            {
                const int32_t value = IntValue(a);
                m_Tiles[i] = value > 0 ? static_cast<float>(value) : 0.0f;
            }
        }
        m_fTileX = m_Tiles[0] > 0.0f ? m_Tiles[0] : 0.0f;
        m_fTileX = m_Tiles[3] > 0.0f ? m_Tiles[3] : m_fTileX;
        m_fTileZ = m_Tiles[1] > 0.0f ? m_Tiles[1] : 0.0f;
        m_fTileZ = m_Tiles[2] > 0.0f ? m_Tiles[2] : m_fTileZ;
        if (m_fTileX > 0.0f)
        {
            m_fCentreW = std::fmax(1.0f, std::trunc(m_fCentreW / m_fTileX)) * m_fTileX;
        }
        if (m_fTileZ > 0.0f)
        {
            m_fCentreH = std::fmax(1.0f, std::trunc(m_fCentreH / m_fTileZ)) * m_fTileZ;
        }
    }
    if (const TiXmlElement* margins = FirstChildElementUpper(property, "Interval"))
    {
        for (int i = 0; i < M_COUNT; ++i)
        {
            if (const TiXmlAttribute* a = FindAttributeUpper(margins, kMarginNames[i]))
            {
                m_Margins[i] = static_cast<float>(IntValue(a));
            }
        }
    }
    if (const TiXmlElement* font = FirstChildElementUpper(property, "FontText"))
    {
        SInitInfoFont info;
        LoadInitInfoFont(info, font);
        if (!CreateFontFromInitInfo(m_TextFont, info, flags))
        {
            QOR_LOG_ERROR("", L"Init text font.");
        }
    }
    if (const TiXmlElement* font = FirstChildElementUpper(property, "FontTitle"))
    {
        SInitInfoFont info;
        LoadInitInfoFont(info, font);
        if (!CreateFontFromInitInfo(m_TitleFont, info, flags))
        {
            QOR_LOG_ERROR("", L"Init title font.");
            return false;
        }
    }
    if (const TiXmlElement* text = FirstChildElementUpper(property, "Text"))
    {
        LoadInitInfoTextWithModel(m_TextStyle, text, L"", L"");
    }
    TiXmlElement* title = FirstChildElementUpper(property, "TextTitle");
    if (title != nullptr)
    {
        LoadInitInfoTextWithModel(m_TitleStyle, title, L"", L"");
    }
    LoadChildren(property, title != nullptr ? title->NextSiblingElement() : property->FirstChildElement(), flags);
    qorcore::CBaseRenderSystem* renderSystem = GetObjectRenderSystem();
    m_iDeclaration = renderSystem != nullptr ? renderSystem->GetDeclarationID(L"XYZTex1") : -1;
    if (renderSystem == nullptr ||
        !renderSystem->CreateVertexBuffer(kFrameBytes, 20, QOR_USAGE_REWRITTEN, kFrameFormat, nullptr, m_VertexBuffer))
    {
        QOR_LOG_ERROR("", L"Create vertex buffer for message box");
        return false;
    }
    UpdateTempMatrix();
    SetMaxAlpha(m_fMaxAlpha);
    SetAlpha(m_fAlpha);
    return true;
}

void CGUIMessageBox::LoadChildren(TiXmlElement*, TiXmlElement* first, uint32_t flags)
{
    for (TiXmlElement* child = first; child != nullptr; child = child->NextSiblingElement())
    {
        const std::string& kind = child->ValueStr();
        if (qorfile::CXmlName("Button").EqualsNoCase(kind))
        {
            auto button = std::make_unique<CGUIButton>(this);
            if (!button->Load(child, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(),
                              m_sDefaultKeyText.c_str(), flags))
            {
                QOR_LOG_ERROR("", L"Load Button MessageBox");
                continue;
            }
            SButtonInfo info;
            const TiXmlAttribute* transform = FindAttributeUpper(child, "Transform");
            info.keepPlace = transform != nullptr && IntValue(transform) == 1;
            if (info.keepPlace)
            {
                const Vec3f at = button->GetPosition3D();
                info.loadedX = at.x;
                info.loadedZ = at.z;
                button->SetPosition3D(Vec3f());
            }
            button->SetCommand(kGuiMouseUp, L"MsBoxClickButton");
            const wchar_t* name = button->GetName();
            info.name = name != nullptr ? name : L"";
            info.button = button.get();
            AddChild(std::move(button));
            m_Buttons.push_back(info);
        }
        else if (qorfile::CXmlName("CheckBox").EqualsNoCase(kind))
        {
            auto check = std::make_unique<CGUICheckBox>(this);
            if (!check->Load(child, m_sDefaultFileModel.c_str(), m_sDefaultTriggerModel.c_str(),
                             m_sDefaultKeyText.c_str(), flags))
            {
                QOR_LOG_ERROR("", L"Load Check MessageBox");
                m_pCheckBox = nullptr;
                continue;
            }
            m_pCheckBox = check.get();
            AddChild(std::move(check));
        }
    }
}

std::wstring CGUIMessageBox::Wrap(qorcore::CFont& font, int32_t coordType, const std::wstring& text, int32_t type,
                                  const std::wstring& wrap, float width)
{
    qormath::Rect2<float> box;
    box.right = width;
    box.width = width;
    box.top = 1000.0f;
    box.height = 1000.0f;
    return font.InsertPerenos(m_iTypeTextRender, coordType, text, box, type, wrap, 0, 0.0f, 1.0f);
}

bool CGUIMessageBox::SetText(int32_t coordType, const wchar_t* text, int32_t wrapType, const wchar_t* wrapString,
                             float width)
{
    m_sText = text != nullptr ? text : L"";
    if (wrapType != 0)
    {
        m_fTextWidth = width;
        m_iTextWrap = wrapType;
        m_sTextWrap = wrapString != nullptr ? wrapString : L"";
        m_sShownText = Wrap(m_TextFont, coordType, m_sText, wrapType, m_sTextWrap, width);
    }
    else
    {
        m_fTextWidth = 0.0f;
        m_iTextWrap = 0;
        m_sShownText = m_sText;
    }
    if (m_bShown)
    {
        VisibleBox(m_dwHorizontal, m_dwVertical);
    }
    return true;
}

bool CGUIMessageBox::SetTitle(int32_t coordType, const wchar_t* text, int32_t wrapType, const wchar_t* wrapString,
                              float width)
{
    m_sTitle = text != nullptr ? text : L"";
    if (wrapType != 0)
    {
        m_fTitleWidth = width;
        m_iTitleWrap = wrapType;
        m_sTitleWrap = wrapString != nullptr ? wrapString : L"";
        m_sShownTitle = Wrap(m_TitleFont, coordType, m_sTitle, wrapType, m_sTitleWrap, width);
    }
    else
    {
        m_fTitleWidth = 0.0f;
        m_iTitleWrap = 0;
        m_sShownTitle = m_sTitle;
    }
    if (m_bShown)
    {
        VisibleBox(m_dwHorizontal, m_dwVertical);
    }
    return true;
}

bool CGUIMessageBox::SetCheckProperty(bool enable, const wchar_t* text)
{
    m_bCheckEnabled = enable;
    m_sCheckText = text != nullptr ? text : L"";
    if (m_bShown)
    {
        VisibleBox(m_dwHorizontal, m_dwVertical);
    }
    return true;
}

bool CGUIMessageBox::SetButtonProperty(const wchar_t* first, const wchar_t* second, const wchar_t* third)
{
    m_sButtonNames[0] = first != nullptr ? first : L"";
    m_sButtonNames[1] = second != nullptr ? second : L"";
    m_sButtonNames[2] = third != nullptr ? third : L"";
    if (m_bShown)
    {
        VisibleBox(m_dwHorizontal, m_dwVertical);
    }
    return true;
}

bool CGUIMessageBox::GetCheck()
{
    return m_bCheckState;
}

bool CGUIMessageBox::SetCheck(bool check)
{
    if (!m_bShown || m_pCheckBox == nullptr || !m_bCheckEnabled)
    {
        return false;
    }
    m_pCheckBox->SetCheck(check);
    m_bCheckState = check;
    return true;
}

void CGUIMessageBox::CloseBox()
{
    m_bShown = false;
    m_dwResult = 0;
}

bool CGUIMessageBox::GetVisibleBox()
{
    return m_bShown;
}

bool CGUIMessageBox::Clear()
{
    m_bShown = false;
    m_bCheckEnabled = false;
    for (std::wstring& name : m_sButtonNames)
    {
        name.clear();
    }
    m_sCheckText.clear();
    m_sShownText.clear();
    m_sShownTitle.clear();
    m_dwHorizontal = 1;
    m_dwVertical = 4;
    m_dwResult = 0;
    if (m_pCheckBox != nullptr)
    {
        m_pCheckBox->SetCheck(false);
    }
    m_bCheckState = false;
    return true;
}

void CGUIMessageBox::ClearState()
{
    CGUIBaseObject::ClearState();
    for (SButtonInfo& info : m_Buttons)
    {
        info.button->ClearState();
    }
    if (m_pCheckBox != nullptr)
    {
        m_pCheckBox->ClearState();
    }
    m_bCheckState = false;
}

uint32_t CGUIMessageBox::UpdateBox(float dt, CMouseCursor* cursor)
{
    if (!m_bShown || !m_bVisible)
    {
        return 0;
    }
    CGUIBaseObject::Update(dt, cursor);
    bool released = false;
    const uint32_t bits[3] = {kResultFirst, kResultSecond, kResultThird};
    for (int i = 0; i < 3; ++i)
    {
        if (m_iNamed[i] == -1)
        {
            continue;
        }
        CGUIButton* button = m_Buttons[static_cast<size_t>(m_iNamed[i])].button;
        if ((button->GetEvent() & kGuiMouseUp) != 0)
        {
            m_dwResult |= bits[i];
            released = true;
            // The click closed the box: nothing else acts on it.
            qorcore::CBaseInputMouse* mouse = GetObjectMouse();
            mouse->ClearStateButton(0, 1);
            mouse->ClearStateButton(0, 4);
            mouse->ClearStateButton(0, 2);
        }
    }
    if (m_pCheckBox != nullptr && m_bCheckEnabled)
    {
        m_dwResult |= m_pCheckBox->GetCheck() ? kResultChecked : kResultUnchecked;
        m_bCheckState = m_pCheckBox->GetCheck();
    }
    else
    {
        m_bCheckState = false;
    }
    if (!released)
    {
        return 1;
    }
    m_bShown = false;
    m_dwResult |= kResultClosed;
    return m_dwResult;
}

} // namespace qorgame
