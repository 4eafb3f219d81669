#pragma once
// The found-object counter: the pop-up that presents an item the player has just picked up. The item's own model
// grows from half size at a fixed object place while the window shows the item's panel text and, for an item that
// is collected in pieces, how many are held of how many needed. A click sends it away; the scene then hands the
// item to the inventory, whose flight starts at the object place. It belongs to the in-game panel (not to the game
// object's window registry), which makes it through CPanelPredmetMenu. Main thread only.

#include <cstdint>
#include <string>

#include "core/Color.h"
#include "interface/BaseWindowAnimation.h"
#include "mesh/Mesh.h"
#include "objects/GeometryMath.h"

namespace qorgame
{

class CGUILabel;

// What the count label shows for a push item held `count` times of `total` needed.
struct SPredmetCountLook
{
    bool shown = false;
    std::wstring text;
    SRGBColor colour;
};
SPredmetCountLook PredmetCountLook(int32_t count, int32_t total);

class CPredmetMenu : public CBaseWindowAnimation
{
public:
    static constexpr int32_t kStill = 0;
    static constexpr int32_t kAppearing = 1;
    static constexpr int32_t kDisappearing = -1;
    static constexpr int32_t kClosed = -2;

    static constexpr const wchar_t* kObjectPlaceFile = L"objects_found_window.QORT";
    static constexpr const wchar_t* kObjectPlaceName = L"objectplace_t";
    static constexpr const wchar_t* kFoundSoundFormat = L"I_Poluchenie_obekta_%.i";
    static constexpr int32_t kFoundSoundCount = 5;
    // Radians of the quarter turn a second, both ways.
    static constexpr float kShowSpeed = 7.0f;
    static constexpr uint32_t kCloneFlags = 512;
    static constexpr uint32_t kSmoothMoving = 4;
    static constexpr uint32_t kSmoothStill = 8;

    CPredmetMenu();
    ~CPredmetMenu() override;

    // The form with its widgets (the dim when shown), then, unless disappearing, the model at its matrix and the
    // count label once more over it. True.
    bool Render() override;
    // 0 while nothing happens, -1 on the frame the player sends the item away, -2 once the disappear animation has
    // ended (and on every frame after it until the next item).
    int32_t Update(float dt, CMouseCursor* cursor) override;
    // False only once the disappear animation has ended.
    bool GetVisible() override;
    // The widgets' texts, then the item's panel text and count again (the count label keeps its visibility).
    void ReLoadTexts() override;

    // One step of the grow or shrink; nothing while still or closed.
    virtual void UpdateShowAnimation(float dt);
    // One of the five found sounds, preferring one that is not playing and was not the last.
    virtual void PlayFoundSound();
    virtual const wchar_t* GetPredmetName();
    // Presents an item of the push, region or back table and starts the appear animation. False, with an error in
    // the log, for a name in none of them; then only the count label (cleared and hidden) has changed.
    virtual bool SetPredmet(const std::wstring& name, int32_t count);
    // Where the inventory's flight of the item starts: the object place, 100 units up.
    virtual Vec3f GetObjectPlace();
    // Deletes the dim, then releases the form; the form's result.
    virtual bool ReleaseWindow(int32_t flag);

    int32_t GetShowState() const { return m_showState; }
    float GetShowPhase() const { return m_showPhase; }
    int32_t GetPredmetCount() const { return m_predmetCount; }
    const std::wstring& GetLastFoundSound() const { return m_lastFoundSound; }
    const qormath::Mat4<float>& GetModelMatrix() const { return m_modelMatrix; }
    qorcore::CMesh& GetModel() { return m_model; }
    CGUILabel* GetCountLabel() const { return m_countLabel; }
    CGUILabel* GetNameLabel() const { return m_nameLabel; }
    // The press flag shared by the program: 1 after the left button went down while the counter stood still.
    static float GetPressFlag();

protected:
    // The base's loading, the three children, then the object place. False, with "Load transform for panel
    // object", when the object place cannot be read.
    bool LoadProperty(TiXmlElement* element, bool root, uint32_t flags) override;
    using CBaseWindowAnimation::LoadProperty;

    CGUIBaseObject* m_okButton = nullptr; // children of the form, not owned
    CGUILabel* m_nameLabel = nullptr;
    CGUILabel* m_countLabel = nullptr;
    qorcore::CMesh m_model;
    qormath::Mat4<float> m_modelMatrix;
    int32_t m_showState = kStill;
    std::wstring m_predmetName;
    int32_t m_predmetCount = 0;
    std::wstring m_lastFoundSound;
    float m_showPhase = 0.0f;
    Vec3f m_objectPlace;

private:
    void StartDisappearing();
    void HideCountLabel();
    // The count label by the count rule; shown when it gets a text and `show` is set.
    void SetCountLabel(int32_t count, int32_t total, bool show);
    // The item's model cloned into m_model; nothing for an item without one.
    void CloneModel(qorcore::CMesh* model);
    void SetNameText(const std::wstring& text);
};

} // namespace qorgame
