#pragma once
// The hint menu: the game's tutorial and hint messages, each a message box with a title, a wrapped text, up to three
// buttons and an optional check box, optionally with an arrow model that points at a spot of the screen and bobs
// towards the box. Messages are defined once, by name, in "interface\\text\\hintmenu.xml"; a caller selects one by
// name, then shows it at an anchor. Requests queue; only the front one is displayed: it opens (sound, fade in), takes
// the player's click, fades out and is removed. Update answers the box's result word (bit 0x80 when a button closed
// it), and 0x80 while nothing is queued, so a caller that waits for that bit takes an empty menu for a closed box.
//
// There is one hint menu, made by the logic's creator (MakeHintMenu, installed by the program) and owned by the logic.
// It is a plain object, not a window: the logic, the scenes, the map and the diary drive its Update and Render
// themselves, the scenes and the logic through their links, which this class implements. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"
#include "core/Rect2.h"
#include "play/PlayLinks.h"
#include "scene/SceneLinks.h"
#include "text/TextManager.h"

class TiXmlElement;

namespace qorgame
{
class CGUIMessageBox;
class CModelAnimation3D;
class CMouseCursor;
class CStaticObject3D;
} // namespace qorgame

class CHintMenu : public CLogicHintMenuLink, public CSceneHintMenuLink
{
public:
    // One message.
    struct SHintText
    {
        std::wstring m_sText;
        std::wstring m_sTitle;
        qorgame::SInitInfoKeyText m_KeyText;
        qorgame::SInitInfoKeyText m_KeyTitle;
        std::wstring m_sButtonOk;
        std::wstring m_sButtonCancel;
        std::wstring m_sButtonClose;
        std::wstring m_sCheckText;
        qorgame::SInitInfoKeyText m_KeyCheck;
        bool m_bCheck = false;
        float m_fMaxLenghtText = 0.0f;
        float m_fMaxLenghtTitle = 0.0f;
        bool m_bPerenosText = false;
        bool m_bPerenosTitle = false;
        std::wstring m_sSoundOpen;
        std::wstring m_sSoundClose;
    };

    // One request. State: -1 waiting to open, 0 fading in, 1 shown, 2 fading out.
    struct SQueuedHint
    {
        std::wstring m_sSoundOpen;
        std::wstring m_sSoundClose;
        std::wstring m_sName;
        // Interface units: x right, z up, origin at the screen centre.
        qormath::Vec3<float> m_vAnchor;
        bool m_bArrow = false;
        float m_fGap = 0.0f;
        // The box's alignment codes of VisibleBox: h 0 left edge, 1 centre, 2 right edge at the position; v 0 top
        // edge, 4 centre, 8 bottom edge.
        int32_t m_iH = 0;
        int32_t m_iV = 0;
        int32_t m_iState = -1;
        float m_fFade = 0.0f;
        // Fade units a second; not above 0 means no fading.
        float m_fFadeSpeed = 0.0f;
    };

    CHintMenu();
    CHintMenu(const CHintMenu&) = delete;
    CHintMenu& operator=(const CHintMenu&) = delete;

    // The box of the front request in interface units (min (left, 0, bottom), max (right, 0, top)); all zero with
    // nothing queued or no box. The flag goes to the box's GetRectRender as its mode.
    virtual qormath::AABBox3<float> GetAABBox(int32_t flag);
    // That box as a rectangle with the engine objects' GetRect contract: type 2 interface units; types 0 and 1
    // screen units (converted by the render system with the flag, else offsets from the centre, scaled by the
    // interface factors for type 0); any other type gives an empty rectangle.
    virtual qormath::Rect2<float> GetRect(int32_t type, int32_t flag);
    // The cursor's position lies inside GetRect (0, 1), edges included; false without a cursor.
    virtual bool PickCursor(qorgame::CMouseCursor* cursor);
    ~CHintMenu() override;

    // Empties everything and loads the file. False, with the box possibly made, when the file does not load, has
    // no "HintMenu" root or no "MessageBox", or the box does not load (logged but for the missing root).
    bool Load(const std::wstring& path) override;
    // Deletes the box and the arrows, empties the messages and the queue; the defaults become widths 400 (text) and
    // 300 (title), no wrapping, no check box, empty strings.
    void Clear();
    // Stores the name as the selected message when it is defined; false (and nothing selected) otherwise.
    bool SelectMessage(const std::wstring& name);
    // Queues the selected message at the anchor and opens it at once when it reaches the front. A Show of the
    // message already up (and not fading out) keeps it and queues it once more behind itself; any other Show
    // drops the whole queue first. False, nothing queued, without a box or a selected message.
    bool Show(const qormath::Vec3<float>& anchor, bool arrow, float gap, float fadeSpeed, int32_t h, int32_t v);
    // all: every request removed and the box closed. Otherwise the front request fades out at the speed, or, with
    // a speed not above 0, is removed with the box closed.
    void Hide(bool all, float fadeSpeed);
    // One frame: opens, fades, bobs the arrow and runs the box of the front request. The box's result word (bit
    // 0x80 when the player closed it), 0x80 with an empty queue, else 0.
    uint32_t Update(float dt, qorgame::CMouseCursor* cursor) override;
    void Render() override;
    // Keyed texts read again in the current language; literal ones stay. The shown box takes the new texts.
    void ReLoadTexts() override;
    // ReInit of the box and of each arrow that exists, after a screen-mode change.
    void ReInit();
    // The box is up and takes the input.
    bool IsActive() { return m_bActive; }
    // The scene link's "a message shows" query is the shown flag.
    bool IsShown() override { return IsActive(); }
    std::wstring GetSelectedName() { return m_Request.m_sName; }
    qorgame::CGUIMessageBox* GetMessageBox() { return m_pMessageBox.get(); }

    // What the tests read.
    const std::map<std::wstring, SHintText>& GetTexts() const { return m_Texts; }
    const SHintText& GetDefaults() const { return m_Default; }
    const std::vector<SQueuedHint>& GetQueue() const { return m_Queue; }
    bool IsArrowShown() const { return m_bArrowShown; }
    qorgame::CStaticObject3D* GetArrow() const { return m_pArrow.get(); }
    qorgame::CModelAnimation3D* GetArrowAnimation() const { return m_pArrowAnim.get(); }
    float GetArrowLength() const { return m_fArrowLength; }
    bool IsArrowMoving() const { return m_bArrowMove; }
    float GetArrowSpeed() const { return m_fArrowSpeed; }
    float GetArrowDelta() const { return m_fArrowDelta; }
    const qormath::Vec3<float>& GetArrowDirection() const { return m_vArrowDir; }
    const qormath::Vec3<float>& GetArrowBase() const { return m_vArrowBase; }

    // The logic's link. The panel's tutorial restrictions hold while the box is up, keyed by the selected message.
    void ReInitForms() override { ReInit(); }
    bool IsShowingMessage() override { return IsActive(); }
    std::wstring GetShownMessageName() override { return IsActive() ? GetSelectedName() : std::wstring(); }

    // The scene's link.
    bool IsPointerOver(qorgame::CMouseCursor* cursor) override { return PickCursor(cursor); }
    void ClearDisplayQueue() override { Hide(true, 0.0f); }
    void CloseMessageBox() override;
    void SetShown(bool shown) override { m_bActive = shown; }
    void ResetChild() override;
    std::wstring GetCurrentHintName() override { return GetSelectedName(); }
    // The message box's OK button, which closes the shown message; null before the box is loaded.
    qorgame::CGUIBaseObject* GetOkButton() const;
    bool IsMessageBoxChecked() override;
    // SelectMessage, then Show; Hide of the front message.
    bool ShowNamedMessage(const std::wstring& name, const qormath::Vec3<float>& anchor, bool arrow, float gap,
                          float fadeSpeed, int32_t h, int32_t v) override
    {
        return SelectMessage(name) && Show(anchor, arrow, gap, fadeSpeed, h, v);
    }
    void HideMessage(float fadeSpeed) override { Hide(false, fadeSpeed); }

protected:
    // Fills the box with the front request's message and copies its sounds into the request; false when the
    // message is not defined or there is no box.
    bool FillMessageBox();
    // Places the box (and the arrow, when asked and loaded) by the corners and shows it; false without a box.
    bool PlaceBox(const qormath::Vec3<float>& anchor, bool arrow, float gap, int32_t h, int32_t v);
    void SetAlphaAll(float alpha);
    // The message's texts into the box.
    void SetBoxTexts(const SHintText& text);
    // The optional arrow: a static model, else an animated one, with its length and bobbing.
    void LoadArrow(TiXmlElement* arrow);
    void PlaySound(const std::wstring& name);

    std::unique_ptr<qorgame::CGUIMessageBox> m_pMessageBox;
    std::unique_ptr<qorgame::CModelAnimation3D> m_pArrowAnim;
    std::unique_ptr<qorgame::CStaticObject3D> m_pArrow;
    std::wstring m_sArrowAnimName;
    bool m_bArrowMove = false;
    // Cycles a second.
    float m_fArrowSpeed = 0.0f;
    // Interface units.
    float m_fArrowDelta = 0.0f;
    // The placed arrow's direction, negated: from the box towards the anchor.
    qormath::Vec3<float> m_vArrowDir;
    qormath::Vec3<float> m_vArrowBase;
    // 0 to 1.
    float m_fArrowPhase = 0.0f;
    // Keys compare exactly.
    std::map<std::wstring, SHintText> m_Texts;
    SHintText m_Default;
    bool m_bArrowShown = false;
    bool m_bActive = false;
    // The template of the next request; its name is the selected message.
    SQueuedHint m_Request;
    std::vector<SQueuedHint> m_Queue;
    // Between anchor and box along the arrow.
    float m_fArrowLength = 0.0f;
};

// The logic's creator of the hint menu: a new, empty one.
std::shared_ptr<CLogicHintMenuLink> MakeHintMenu();
