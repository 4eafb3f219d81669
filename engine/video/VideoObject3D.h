#pragma once
// A static scene object that shows a video clip as its texture: a rectangle of a given size (or the video's own),
// a rectangle over the whole orthographic view, or a model mesh whose texture coordinates are fitted to the video,
// optionally with an alpha video. It owns one named clip in the video player, a 32-bit texture of the clip's size
// taken up to powers of two, and the mesh it draws as a static object; each Update copies the clip's new current
// frame into the texture once. Its draws report the clip as seen, so that the player can hold a looping clip
// nobody draws any more (CVideoClip::MarkShown).
//
// Its XML: "Video" (Name, File required; FileAlpha, Sound, FullScreen, Width, Height), "Mesh" (File, Model),
// "Sound" (NumVolume, Volume), names compared without regard to case. Failures are errors on the default channel
// and a false result; a clip made before a later failure is removed from the player again.
//
// Main thread only; the frame copy takes the clip's mutex while the video worker may be fetching frames.

#include <cstdint>
#include <string>

#include "objects/StaticObject3D.h"
#include "render/Texture.h"

namespace qorgame
{

class CVideoObject3D : public CStaticObject3D
{
public:
    // Without a clip; volume 1, the player's default volume index (the player is made when missing).
    CVideoObject3D();
    CVideoObject3D(const CVideoObject3D&) = delete;
    CVideoObject3D& operator=(const CVideoObject3D&) = delete;
    ~CVideoObject3D() override;

    using CStaticObject3D::Load;
    bool Load(uint32_t flags) override;
    bool Load(TiXmlElement* element, const std::wstring& fileName, uint32_t flags) override;
    int32_t Update(float seconds, CMouseCursor* cursor) override;
    bool Release(int32_t mode) override;
    bool UnLoad(uint32_t flags) override;
    void SetAlpha(float alpha) override;
    void Stop(int32_t mode) override;
    void Pause() override;
    void UnPause() override;

    virtual int32_t GetWidthVideo();
    virtual int32_t GetHeightVideo();
    virtual bool IsStopped();
    virtual bool IsPaused();
    virtual void SetTimeToDisplay(float time) {}
    virtual float GetTimeToDisplay();
    virtual float GetDuration();
    virtual void SetSound(const wchar_t* name);
    virtual void Play(float fadeTime);
    virtual void PlayLoop(float fadeTime);
    virtual void SetIndexVolume(int32_t index);
    virtual int32_t GetIndexVolume();
    virtual void SetVolume(float volume);
    virtual float GetVolume();
    virtual void Stop(int32_t mode, float fadeTime);
    virtual bool CreateFullScreenClip(const wchar_t* name, const wchar_t* videoFile, const wchar_t* alphaFile);
    virtual bool CreateClip(int32_t width, int32_t height, const wchar_t* name, const wchar_t* videoFile,
                            const wchar_t* alphaFile);
    virtual bool CreateClipForMesh(const wchar_t* name, const wchar_t* videoFile, const wchar_t* alphaFile);
    // Rewrites the rectangle's positions for a new size in place (sub-mesh 0 is replaced, never appended).
    virtual bool ReInitClip(int32_t width, int32_t height);

    qorcore::CTexture& GetTexture() { return m_Texture; }
    // LoadModel with flags 0x10009; on failure the mesh is released.
    void TryLoadModel(const wchar_t* file, const wchar_t* model);

    const std::wstring& GetClipName() const { return m_sClipName; }
    bool IsClipCreated() const { return m_bClipCreated; }
    bool HasAlpha() const { return m_bAlpha; }

protected:
    // Every draw of the visible object tells the player the clip is seen, whichever form it takes: a clip drawn only
    // as an overlay, a colour, a cut-out or a shadow is still seen.
    void OnVisibleDraw() override;
    virtual bool CreateTextureClip(const wchar_t* name, const wchar_t* videoFile, const wchar_t* alphaFile);
    // Shows the clip's first frame (the clip stays stopped).
    virtual void GetFirstCadr();

private:
    // Removes the clip from the player and forgets it, the texture too.
    void DropClip();
    // The texture coordinates of sub-mesh 0 fitted to the video's share of the texture.
    void FitMeshCoordinates();
    // Writes the six positions of a rectangle of w x h into a locked position-and-normal buffer.
    static void WriteRectPositions(float* data, float w, float h, bool normals);
    int32_t RenderSettingsId();

    qorcore::CTexture m_Texture;
    std::wstring m_sClipName;
    bool m_bAlpha = false;
    std::wstring m_sSavedClipName;
    std::wstring m_sSavedVideoFile;
    std::wstring m_sSavedAlphaFile;
    std::wstring m_sSound;
    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
    float m_fVolume = 1.0f;
    int32_t m_iVolumeIndex = 0;
    bool m_bClipCreated = false;
};

} // namespace qorgame
