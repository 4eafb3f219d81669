#pragma once
// The animated scene behind the main menu: static models (some turning, some drawn again as an overlay), keyframe
// animations, particle effects and scene effect objects, effects that recur at random intervals, models that blink
// at random intervals, a pair of video clips (one loops while idle, the other plays once when the player clicks on
// the scene) and the floating motion of the menu buttons. The main menu creates one when it loads, owns it and
// drives it every frame.
//
// File "Data/Interface/mainmenu/main_menu_anim.xml": root "Objects" with "ButtonAnim" and "Object" children
// (element and attribute names in any letter case, type words exact). Every object comes from "main_menu.qorm";
// only the click mesh comes from "main_menu.qort". A missing file leaves an empty scene without a report; a model,
// animation, effect or clip that fails to load leaves a null slot in a record that stays, so later indices never
// shift; the objects' own loaders report their failures, and the scene itself reports only a particle effect's node
// transform that cannot be found (an error) and a floating button with a frequency of 0 (a warning).
//
// The records own their objects; Release and DeleteMarkedObjects reset the pointers and keep the records in place.
// Kinds are told by class at run time (a video is also a static model). Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/QorMath.h"

class TiXmlElement;

namespace qorgame
{
class CMouseCursor;
class CBaseGeometryObject;
class CStaticObject3D;
class CTriangleObject3D;
class CVideoObject3D;

// An effect that starts once per interval and runs for a while: a keyframe animation or a particle effect.
struct SMenuRandomEffect
{
    std::unique_ptr<CBaseGeometryObject> pObject;
    float fActiveLeft = 0.0f; // time left of the current activity
    float fActiveBase = 0.0f; // "TimeStop"
    float fActiveRand = 0.0f; // "TimeStop2"
    float fWait = 0.0f;       // time to the next start
    float fWaitBase = 0.0f;   // "TimeRestart"
    float fWaitRand = 0.0f;   // "TimeRestart2"
    uint8_t bActive = 0;      // between a start and the matching stop
};

// One "Object" element.
struct SMenuSceneObject
{
    SMenuSceneObject();
    SMenuSceneObject(SMenuSceneObject&&) noexcept;
    SMenuSceneObject& operator=(SMenuSceneObject&&) noexcept;
    ~SMenuSceneObject();

    std::unique_ptr<CBaseGeometryObject> pObject; // by the type word; null when none or its load failed
    uint8_t bOff = 0;                             // switched off by a console word
    std::unique_ptr<CStaticObject3D> pBlinkModel; // "RANDOM_STATIC"
    uint8_t bBlinkVisible = 0;
    float fBlinkWait = 0.0f;     // time to the next toggle
    float fBlinkWaitBase = 0.0f; // "TimeRestart"
    float fBlinkWaitRand = 0.0f; // "TimeRestart2"
    SMenuRandomEffect random;    // "RANDOM_MAX_ANIM", "RANDOM_MAX_ANIM2", "RANDOM_PARTICLE_EFFECT"
    uint8_t bDelete = 0;         // "Delete": destroyed when the player skips the intro
    uint8_t bVideoActive = 1;    // a video: the playing one of the idle and click pair ("Active")
    float fOverlay = 0.0f;       // above 0: a static model is drawn again as an overlay of this strength
    float fRotateSpeed = 0.0f;   // not 0: a static model turns about y by this much per second
    std::wstring sName;          // "NameObj"
    std::wstring sCondition;     // "TempPlayerCondition": a "find" value of game part 0 that must be 1
};

// The floating motion of one menu button; only x (right) and z (up) are used, in the menu's screen units.
struct SMenuButtonFloat
{
    std::wstring sName;
    qormath::Vec3<float> vPosition;    // centre ("PosX", 0, "PosZ")
    qormath::Vec3<float> vPhase;       // radians
    qormath::Vec3<float> vAmplitude;   // ("AmplitudaX", 0, "AmplitudaZ")
    qormath::Vec3<float> vFrequency;   // radians per second ("ChastotaX", 0, "ChastotaZ")
    qormath::Vec3<float> vPhaseOffset; // drawn at load
};

class CMainMenuAnim
{
public:
    static constexpr const char* kSceneFile = "Data/Interface/mainmenu/main_menu_anim.xml";
    static constexpr const wchar_t* kModelFile = L"main_menu.qorm";
    static constexpr const wchar_t* kClickMeshFile = L"main_menu.qort";

    CMainMenuAnim();
    CMainMenuAnim(const CMainMenuAnim&) = delete;
    CMainMenuAnim& operator=(const CMainMenuAnim&) = delete;
    // Destroys every object the records hold and the click mesh, then both lists.
    virtual ~CMainMenuAnim();

    // Reads the scene file; the flags go to every model and object load. A missing file, or one without "Objects",
    // changes nothing.
    virtual void Load(uint32_t flags);
    // Every object's resources. A video is never unloaded: with the bit 0x10000 it is stopped instead.
    virtual void LoadObjects(uint32_t flags);
    virtual void UnLoadObjects(uint32_t flags);
    // One frame: the click video, every record that is not switched off, then PostUpdate. Always 0; the cursor may
    // be null.
    virtual int32_t Update(float dt, CMouseCursor* cursor);
    // Notices a click clip that has ended early; turns the turning models.
    virtual void PostUpdate(float dt);
    // Main objects loop or start; recurring objects stop and wait for their first start.
    virtual void StartAnimations();
    // -1: clicks on the scene are not handled; any other value: they are.
    virtual void SetClickState(int32_t state);
    // Every video loops from its start, pauses, or resumes when paused.
    virtual void PlayVideos();
    virtual void PauseVideos();
    virtual void ResumeVideos();
    // Destroys the objects of every record marked "Delete"; the records stay.
    virtual void DeleteMarkedObjects();
    // Advances the first button of that name by dt and answers its position; the fallback, changing nothing, when
    // no button has the name.
    virtual qormath::Vec3<float> GetFloatingPosition(const std::wstring& name, float dt, qormath::Vec3<float> fallback);
    // 1 switches from the idle video to the click video, 2 back; anything else does nothing.
    virtual void OnClickVideo(int32_t event);
    // Always true.
    virtual bool Render();
    // Destroys every object and the click mesh; the records keep their place. Always true.
    virtual bool Release();
    // A developer-console word (the first of the list, any letter case) that switches a kind of main object on or
    // off. False, changing nothing, for an unknown word or an empty list.
    virtual bool ExecuteCommand(const std::vector<std::wstring>& words);

protected:
    // The objects the loader makes; tests put recording kinds in their place.
    virtual std::unique_ptr<CStaticObject3D> NewStatic();
    virtual std::unique_ptr<CVideoObject3D> NewVideo();
    virtual std::unique_ptr<CTriangleObject3D> NewClickMesh();
    // An empty object of a keyframe, particle or effect word's class (a "RANDOM_" word gives the class of the
    // word without it); null for any other word.
    virtual std::unique_ptr<CBaseGeometryObject> NewEffect(const std::string& type);

    std::unique_ptr<CTriangleObject3D> m_pClickMesh; // never drawn
    float m_fClickVideoTime = 0.0f;                  // "VideoTime"
    float m_fClickTimer = 0.0f;                      // time left of the running click video
    int32_t m_nIdleVideo = 0;                        // index in m_vecObjects
    int32_t m_nClickVideo = 0;                       // index in m_vecObjects
    uint8_t m_bClickRunning = 0;
    int32_t m_nWaitClickVideoEnd = 0; // 1 from the start of a click video until its clip is seen stopped
    std::vector<SMenuSceneObject> m_vecObjects;
    std::vector<SMenuButtonFloat> m_vecFloaters;
    int32_t m_nClickState = -1;

private:
    void LoadFloater(TiXmlElement* element);
    SMenuSceneObject LoadObject(TiXmlElement* element, uint32_t flags);
    std::unique_ptr<CStaticObject3D> LoadStatic(TiXmlElement* properties, uint32_t flags);
    std::unique_ptr<CBaseGeometryObject> LoadEffect(const std::string& type, TiXmlElement* properties,
                                                    const std::wstring& name, uint32_t flags);
    std::unique_ptr<CVideoObject3D> LoadVideo(TiXmlElement* properties, SMenuSceneObject& record);
    void LoadClickVideo(TiXmlElement* element, uint32_t flags);
    void StepRandom(SMenuRandomEffect& effect, float dt, CMouseCursor* cursor);
    bool PassesCondition(const SMenuSceneObject& record) const;
    CVideoObject3D* VideoAt(int32_t index) const;
};

} // namespace qorgame
