#pragma once
// What the slide-in notices share: the table of elements that move together, the placement on screens of any size,
// the five-second timeline (1 s in, 3 s standing, 1 s out) with its opening and closing sounds, the early close by a
// click while standing, and drawing. Each notice is a form of its own (some are registered windows, some belong to
// the in-game panel), so the shared part is a helper that the notice form owns and calls from its overrides. Main
// thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/GUIBackground.h"
#include "gui/GUIForm.h"
#include "gui/GUILabel.h"
#include "objects/StaticObject3D.h"

namespace qorgame
{

class CMouseCursor;

// Up to three things that move together; any of them may be missing.
struct SNoticeElement
{
    CGUIBackground* pBack = nullptr;         // a child of the form, owned by it
    CGUILabel* pLabel = nullptr;             // a child of the form, owned by it
    std::unique_ptr<CStaticObject3D> pModel; // the notice's own model
    Vec3f vBase;                             // after loading, before the screen adjustment
    Vec3f vShown;                            // while standing (x and z)
    Vec3f vHidden;                           // off screen (x and z)
    std::wstring sKey;                       // text key; empty for a counter label
    int32_t nKind = 0;                       // 0: always drawn; otherwise the item kind it is drawn for
};

// What tells one notice from another in the shared part.
struct SSlideNoticeLook
{
    std::wstring windowChild;             // the background whose width is the slide distance
    bool leftSide = false;                // slides in from the left edge
    std::vector<std::wstring> openSounds; // played in order when the notice starts moving in
    std::wstring closeSound;              // played when it starts moving out
    std::wstring frozenBy;                // while this registered window is open the notice stands still
};

// The screen's extra room on each side of the design screen (1366 x 768), counted up to the largest interface.
float NoticeOffsetX();
float NoticeOffsetZ();

class CSlideNotice
{
public:
    static constexpr float kStandFrom = 1.0f;
    static constexpr float kOutFrom = 4.0f;
    static constexpr float kDone = 5.0f;
    static constexpr float kOpenSoundAt = 0.01f;
    static constexpr float kCloseSoundAt = 4.01f;
    static constexpr float kClickJumpTo = 3.9f;

    // What one timeline step did.
    enum class EStep
    {
        Idle,    // hidden or frozen: nothing moved
        Running, // moved
        Ended,   // the timeline ran out: the notice must hide now
    };

    CSlideNotice(CGUIForm& form, SSlideNoticeLook look);
    CSlideNotice(const CSlideNotice&) = delete;
    CSlideNotice& operator=(const CSlideNotice&) = delete;

    // Loading, first half: the window child and a table of `count` fresh elements (earlier ones and their models
    // dropped). The notice then fills the elements (FindBack, FindLabel, its own models).
    void BeginLoad(size_t count);
    CGUIBackground* FindBack(const wchar_t* name);
    CGUILabel* FindLabel(const wchar_t* name);
    // Loading, second half: the slide distance; each object moved one slide beyond its edge and saved there, the
    // last present object of an element giving its base; then hidden and placed for the current screen.
    void EndLoad();

    // The objects back to their saved places, moved toward the notice's edge; the hidden and shown positions again.
    void ReInitChangeFov();

    // A raise: from the hidden position, at the given speed.
    void Start(float speed = 1.0f);
    // One step of the timeline (see EStep). The cursor goes to the backgrounds while a click may still end the
    // standing time.
    EStep Update(float dt, CMouseCursor* cursor);

    // Background, label and model of one element, each when present; the background only when asked.
    static void RenderElement(const SNoticeElement& element, bool withBack);
    // Every element in table order.
    void RenderAll();

    // The pointer is over one of the backgrounds.
    bool IsCursorOverBacks(CMouseCursor* cursor);
    // Drops every widget pointer and deletes every model (the form's widgets stay with the form).
    void ReleaseElements();
    void UnLoadModels(uint32_t flags);

    std::vector<SNoticeElement> m_vecElements;
    CGUIBackground* m_pWindow = nullptr;
    float m_fSlide = 0.0f;
    float m_fSpeed = 0.0f;
    float m_fPhase = 0.0f;

    const SSlideNoticeLook& GetLook() const { return m_look; }

private:
    template <class F> void ForEachObject(SNoticeElement& element, F&& call);
    float Sign() const { return m_look.leftSide ? -1.0f : 1.0f; }

    CGUIForm& m_form;
    SSlideNoticeLook m_look;
};

// Plays one notice sound once through the game's sound layer.
void PlayNoticeSound(const std::wstring& name);

} // namespace qorgame
