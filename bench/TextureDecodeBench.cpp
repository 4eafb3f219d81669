// Loading 50 JPEG textures of 1024 x 768 through the texture manager (file read through the engine's files, decode
// into the texture's B, G, R, X rows, GPU texture made from them), against a baseline that reads the same files
// and decodes them with libjpeg directly into RGB rows. The GPU is the OpenGL layer when a window can be had (run
// with SDL_VIDEODRIVER=offscreen), else the recording layer, whose upload is a copy into memory.
//
// Two manager cases:
// - BM_TextureManagerJpeg: one manager for the whole run, as the game has, loading the 50 textures and releasing
//   them again on every pass (a change of scene). After the first pass the released textures' GPU storage and
//   pixel blocks are there to be filled again.
// - BM_TextureManagerJpegFirstLoad: every pass starts with nothing kept, so every GPU texture and every pixel
//   block is new: what the very first scene costs. The driver finds and clears fresh storage for each texture,
//   page by page, which libjpeg alone never has to do.
// Two baselines: one RGB block serving every file (libjpeg at its fastest), and a fresh block per image kept until
// the pass ends, as the textures keep theirs.
#include <benchmark/benchmark.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "gpu/GpuPlatformNull.h"
#include "gpu/GpuPixelMemory.h"
#include "render/RenderSystemLink.h"
#include "render/TextureManagerWinClassic.h"
#include "render/TexturePlatformWinClassic.h"
#include "resources/BaseResourcesManager.h"
#include "window/WindowPlatform.h"

namespace
{
constexpr int kFiles = 50;
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

struct SJpegError
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
};

void ErrorExit(j_common_ptr common)
{
    std::longjmp(reinterpret_cast<SJpegError*>(common->err)->jump, 1);
}

// A picture with smooth gradients and some detail, so that the stream is of a realistic size.
std::string Encode(int seed)
{
    std::vector<uint8_t> rgb(static_cast<size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            uint8_t* p = rgb.data() + (static_cast<size_t>(y) * kWidth + x) * 3;
            p[0] = static_cast<uint8_t>((x + seed * 7) & 0xFF);
            p[1] = static_cast<uint8_t>((y * 2 + seed) & 0xFF);
            p[2] = static_cast<uint8_t>(((x ^ y) + seed * 13) & 0xFF);
        }
    }
    jpeg_compress_struct cinfo;
    SJpegError error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = &ErrorExit;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump) != 0)
    {
        std::abort();
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = kWidth;
    cinfo.image_height = kHeight;
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 90, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height)
    {
        JSAMPROW row = rgb.data() + static_cast<size_t>(cinfo.next_scanline) * kWidth * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::string stream(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return stream;
}

int64_t Procedure(qorplatform::WindowHandle, const qorplatform::SWindowMessage&)
{
    return 0;
}

class CBenchLink : public qorcore::CRenderSystemLink
{
public:
    qorplatform::CGpuDevice* GetDevice() override { return device.get(); }
    qorplatform::CGpuContext* GetDeviceContext() override { return context.get(); }
    void SetConstantBufferStale(int32_t) override {}

    std::shared_ptr<qorplatform::CGpuSwapChain> swapChain;
    std::shared_ptr<qorplatform::CGpuDevice> device;
    std::shared_ptr<qorplatform::CGpuContext> context;
};

// The files on disk, a resources root on them and a device; made once for the whole run.
class Fixture
{
public:
    Fixture()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qorbench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
        {
            std::abort();
        }
        m_Folder = pattern;
        for (int i = 0; i < kFiles; ++i)
        {
            const std::string name = "texture" + std::to_string(i) + ".jpg";
            std::ofstream(m_Folder + "/" + name, std::ios::binary) << Encode(i);
            m_Names.push_back(qorcore::Utf8ToWideString(name));
            m_Paths.push_back(m_Folder + "/" + name);
        }
        qorcore::InitAllDebugSystemForConsole();
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(qorcore::Utf8ToWideString(m_Folder).c_str(),
                                                                           qorfile::RESOURCE_ALL);

        qorplatform::CWindowPlatform* windows = qorplatform::GetWindowPlatform();
        windows->AddWindowClass(qorplatform::SWindowClass{"Texture bench", 0, &Procedure});
        m_Window = windows->NewWindow("Texture bench", "bench", qorplatform::kStylePopup,
                                      qorplatform::SRect{0, 0, 64, 64}, qorplatform::WindowHandle::None);
        qorplatform::SGpuSwapChainDesc desc;
        desc.width = 64;
        desc.height = 64;
        desc.window = m_Window;
        if (m_Window == qorplatform::WindowHandle::None ||
            qorplatform::GpuFailed(qorplatform::GetGpuPlatform()->CreateDeviceAndSwapChain(
                qorplatform::EGpuDriverType::Software, desc, m_Link.swapChain, m_Link.device, m_Link.context)))
        {
            qorplatform::SetGpuPlatform(&m_Null);
            m_Null.CreateDeviceAndSwapChain(qorplatform::EGpuDriverType::Hardware, desc, m_Link.swapChain,
                                            m_Link.device, m_Link.context);
            m_bGl = false;
        }
        s_pLink = &m_Link;
        qorcore::SetRenderSystemLinkAccessor([]() -> qorcore::CRenderSystemLink* { return s_pLink; });
        m_pManager = std::make_unique<qorcore::CTextureManagerWinClassic>();
    }
    ~Fixture() { std::filesystem::remove_all(m_Folder); }

    const std::vector<std::wstring>& Names() const { return m_Names; }
    const std::vector<std::string>& Paths() const { return m_Paths; }
    bool IsGl() const { return m_bGl; }
    qorcore::CTextureManagerWinClassic& Manager() { return *m_pManager; }

private:
    static inline CBenchLink* s_pLink = nullptr;
    std::string m_Folder;
    std::vector<std::wstring> m_Names;
    std::vector<std::string> m_Paths;
    qorplatform::WindowHandle m_Window = qorplatform::WindowHandle::None;
    qorplatform::CGpuPlatformNull m_Null;
    CBenchLink m_Link;
    bool m_bGl = true;
    // Last, so that it goes before the device.
    std::unique_ptr<qorcore::CTextureManagerWinClassic> m_pManager;
};

Fixture& Files()
{
    static Fixture fixture;
    return fixture;
}

// Loads every file through the manager and releases the textures again; false when one did not load.
bool LoadAndRelease(Fixture& files, std::vector<qorcore::CTexture>& textures)
{
    qorcore::CTextureManagerWinClassic& manager = files.Manager();
    for (int i = 0; i < kFiles; ++i)
    {
        if (!manager.CreateTextureFromFile(files.Names()[i].c_str(), textures[i], qorcore::TEXTURE_LOAD_NOW,
                                           QOR_USAGE_DEFAULT))
        {
            return false;
        }
    }
    for (qorcore::CTexture& texture : textures)
    {
        texture.Release(1);
    }
    manager.FreeNullMemory();
    return true;
}

void BM_TextureManagerJpeg(benchmark::State& state)
{
    Fixture& files = Files();
    state.SetLabel(files.IsGl() ? "OpenGL" : "recording GPU");
    std::vector<qorcore::CTexture> textures(kFiles);
    for (auto _ : state)
    {
        if (!LoadAndRelease(files, textures))
        {
            state.SkipWithError("texture did not load");
            return;
        }
    }
}
BENCHMARK(BM_TextureManagerJpeg)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_TextureManagerJpegFirstLoad(benchmark::State& state)
{
    Fixture& files = Files();
    state.SetLabel(files.IsGl() ? "OpenGL" : "recording GPU");
    std::vector<qorcore::CTexture> textures(kFiles);
    for (auto _ : state)
    {
        state.PauseTiming();
        qorcore::ReleaseRecycledTextures();
        qorplatform::ReleaseKeptPixelMemory();
        state.ResumeTiming();
        if (!LoadAndRelease(files, textures))
        {
            state.SkipWithError("texture did not load");
            return;
        }
    }
}
BENCHMARK(BM_TextureManagerJpegFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Decodes one JPEG stream into RGB rows of kWidth pixels. A decoding error ends the run: the benchmark's files are
// made by this program and always decode.
void DecodeInto(const std::string& stream, uint8_t* out)
{
    jpeg_decompress_struct cinfo;
    SJpegError error;
    cinfo.err = jpeg_std_error(&error.pub);
    error.pub.error_exit = &ErrorExit;
    if (setjmp(error.jump) != 0)
    {
        std::abort();
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(stream.data()), stream.size());
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW row = out + static_cast<size_t>(cinfo.output_scanline) * kWidth * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// Reads and decodes every file; with `keep` each image goes into a fresh block that is kept until the pass ends,
// as textures keep their pixels, otherwise one block serves all.
void DecodeAll(benchmark::State& state, bool keep)
{
    Fixture& files = Files();
    const size_t bytes = static_cast<size_t>(kWidth) * kHeight * 3;
    std::vector<uint8_t> shared(bytes);
    for (auto _ : state)
    {
        std::vector<std::vector<uint8_t>> kept;
        for (const std::string& path : files.Paths())
        {
            if (keep)
            {
                kept.emplace_back(bytes);
            }
            std::vector<uint8_t>& rgb = keep ? kept.back() : shared;
            std::ifstream in(path, std::ios::binary);
            const std::string stream((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            DecodeInto(stream, rgb.data());
        }
        benchmark::DoNotOptimize(shared.data());
        benchmark::DoNotOptimize(kept.data());
    }
}

void BM_LibjpegBaseline(benchmark::State& state)
{
    DecodeAll(state, false);
}
BENCHMARK(BM_LibjpegBaseline)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// What keeping 50 decoded images costs by itself on this machine: fresh memory is paid for page by page.
void BM_LibjpegKeepingEachImage(benchmark::State& state)
{
    DecodeAll(state, true);
}
BENCHMARK(BM_LibjpegKeepingEachImage)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
} // namespace
