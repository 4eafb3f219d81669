// Loading 50 JPEG textures of 1024 x 768 through the texture manager (file read through the engine's files, decode
// into the texture's B, G, R, X rows, GPU texture made from them), against a baseline that does the same work
// with the libraries directly: the file read with fread, decoded by libjpeg into B, G, R, X rows and uploaded with
// plain OpenGL calls from a context of its own on the same window. The GPU is the OpenGL layer when a window can be
// had (run with SDL_VIDEODRIVER=offscreen); without one the baselines decode only and the manager uploads to the
// recording layer (a copy into memory). Every pass ends with the uploads done (glFinish on the baseline's side).
//
// Three states, each side in the same one:
// - Warm (BM_TextureManagerJpeg against BM_PlainJpegGl), the game's steady state and the one the target is about:
//   one manager for the whole process, loading the 50 textures and releasing them again on every pass (a change
//   of scene), so that after the first pass the released textures' GPU storage and pixel blocks are there to be
//   filled again. The baseline keeps its 50 GL textures for the whole process too and refills them
//   (glTexSubImage2D). The engine does more than the baseline by design: it keeps a CPU copy of every texture
//   (the pixel block, from which the texture is made again after a lost device), reads the file through its files
//   layer into a buffer of its own, and registers the texture by name for sharing.
// - Cold passes (BM_TextureManagerJpegFirstLoad against BM_PlainJpegGlFirstLoad): every pass starts with nothing
//   kept and ends by deleting what it made, timed on both sides: the engine drops its kept GPU textures and pixel
//   blocks, the baseline deletes its textures. What a scene costs that finds nothing to reuse.
// - The process's first pass (BM_TextureManagerJpegFirstPass, BM_PlainJpegGlFirstPass): one pass, meaningful only
//   when it is the first texture work of its process, so run each alone
//   (--benchmark_filter=BM_PlainJpegGlFirstPass$); in a run of the whole program the later one is labelled as
//   not first. What the very first scene of a game costs: the driver, the allocator and the decoder meet the work
//   for the first time.
// Every case reports faults_k, the fresh pages (in thousands) a pass took from the system: on a virtual machine a
// fresh page costs far more than the bytes written into it, and a first load's time follows that count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <sys/resource.h>

#include "core/DebugLog.h"
#include "core/TextConvert.h"
#include "BenchGl.h"
#include "files/BaseGlobalFilesManager.h"
#include "gpu/GpuDevice.h"
#include "gpu/GpuPlatformNull.h"
#include "gpu/GpuPixelMemory.h"
#include "render/RenderSystemLink.h"
#include "render/TextureManagerWinClassic.h"
#include "render/TexturePlatformWinClassic.h"
#include "BenchSmoke.h"
#include "resources/BaseResourcesManager.h"
#include "support/TempDir.h"
#include "window/WindowPlatform.h"

namespace
{
// The measured run loads 50 files; the test build's smoke run only shows that every case works, with three.
int FileCount()
{
    static const int count = qorbench::IsSmokeRun() ? 3 : 50;
    return count;
}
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
        for (int i = 0; i < FileCount(); ++i)
        {
            const std::string name = "texture" + std::to_string(i) + ".jpg";
            std::ofstream(m_Folder / name, std::ios::binary) << Encode(i);
            m_Names.push_back(qorcore::Utf8ToWideString(name));
            m_Paths.push_back(m_Folder / name);
        }
        qorcore::InitAllDebugSystemForConsole();
        qorfile::CGlobalResourcesManagerGetInstance()->PushFolderResources(
            qorcore::Utf8ToWideString(m_Folder.Path()).c_str(), qorfile::RESOURCE_ALL);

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
        if (m_bGl)
        {
            m_pPlain = std::make_unique<qorplatform::CGlBaselineContext>(m_Window);
            if (!m_pPlain->IsValid() || !m_Gl.Load())
            {
                m_pPlain.reset();
            }
        }
        s_pLink = &m_Link;
        qorcore::SetRenderSystemLinkAccessor([]() -> qorcore::CRenderSystemLink* { return s_pLink; });
        m_pManager = std::make_unique<qorcore::CTextureManagerWinClassic>();
    }
    const std::vector<std::wstring>& Names() const { return m_Names; }
    const std::vector<std::string>& Paths() const { return m_Paths; }
    bool IsGl() const { return m_bGl; }
    // The plain OpenGL baseline's context and entry points; null without a window.
    qorplatform::CGlBaselineContext* Plain() { return m_pPlain.get(); }
    qorbench::SBenchGl& Gl() { return m_Gl; }
    qorcore::CTextureManagerWinClassic& Manager() { return *m_pManager; }

private:
    static inline CBenchLink* s_pLink = nullptr;
    qortest::TempDir m_Folder;
    std::vector<std::wstring> m_Names;
    std::vector<std::string> m_Paths;
    qorplatform::WindowHandle m_Window = qorplatform::WindowHandle::None;
    qorplatform::CGpuPlatformNull m_Null;
    CBenchLink m_Link;
    bool m_bGl = true;
    std::unique_ptr<qorplatform::CGlBaselineContext> m_pPlain;
    qorbench::SBenchGl m_Gl;
    // Last, so that it goes before the device.
    std::unique_ptr<qorcore::CTextureManagerWinClassic> m_pManager;
};

Fixture& Files()
{
    static Fixture fixture;
    return fixture;
}

// Texture passes of either side run so far in this process.
int g_Passes = 0;

// Minor page faults of the process so far: each is a fresh page the kernel supplied and cleared.
long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Reports the fresh pages a pass took, in thousands, from the count before the timed loop.
void CountFaults(benchmark::State& state, long before)
{
    state.counters["faults_k"] = benchmark::Counter(static_cast<double>(PageFaults() - before) / 1000.0,
                                                    benchmark::Counter::kAvgIterations);
}

// Labels a first-pass case that is not the first texture work of its process.
void LabelFirstPass(benchmark::State& state, const char* side)
{
    state.SetLabel(std::string(side) + (g_Passes == 0 ? "" : ", not the process's first pass"));
}

// Loads every file through the manager and releases the textures again; false when one did not load.
bool LoadAndRelease(Fixture& files, std::vector<qorcore::CTexture>& textures)
{
    ++g_Passes;
    qorcore::CTextureManagerWinClassic& manager = files.Manager();
    for (int i = 0; i < FileCount(); ++i)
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

// `cold`: every pass ends by dropping the kept GPU textures and pixel blocks, so the next one finds none. `warmUp`:
// one pass before timing starts, so that the first timed one finds what a pass keeps, whatever ran before.
void ManagerLoad(benchmark::State& state, bool cold, bool warmUp)
{
    Fixture& files = Files();
    std::vector<qorcore::CTexture> textures(FileCount());
    if (warmUp && !LoadAndRelease(files, textures))
    {
        state.SkipWithError("texture did not load");
        return;
    }
    const long faults = PageFaults();
    for (auto _ : state)
    {
        if (!LoadAndRelease(files, textures))
        {
            state.SkipWithError("texture did not load");
            return;
        }
        if (cold)
        {
            qorcore::ReleaseRecycledTextures();
            qorplatform::ReleaseKeptPixelMemory();
        }
    }
    CountFaults(state, faults);
}

void BM_TextureManagerJpeg(benchmark::State& state)
{
    state.SetLabel(Files().IsGl() ? "OpenGL" : "recording GPU");
    ManagerLoad(state, false, true);
}
BENCHMARK(BM_TextureManagerJpeg)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextureManagerJpegFirstLoad(benchmark::State& state)
{
    state.SetLabel(Files().IsGl() ? "OpenGL" : "recording GPU");
    // Whatever an earlier case kept goes before timing starts.
    qorcore::ReleaseRecycledTextures();
    qorplatform::ReleaseKeptPixelMemory();
    ManagerLoad(state, true, false);
}
BENCHMARK(BM_TextureManagerJpegFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TextureManagerJpegFirstPass(benchmark::State& state)
{
    LabelFirstPass(state, Files().IsGl() ? "OpenGL" : "recording GPU");
    ManagerLoad(state, false, false);
}
BENCHMARK(BM_TextureManagerJpegFirstPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Decodes one JPEG stream into B, G, R, X rows of kWidth pixels, as the engine's loader does. A decoding error ends the
// run: the benchmark's files are made by this program and always decode.
void DecodeInto(const std::vector<unsigned char>& stream, uint8_t* out)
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
    jpeg_mem_src(&cinfo, stream.data(), stream.size());
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height)
    {
        JSAMPROW row = out + static_cast<size_t>(cinfo.output_scanline) * kWidth * 4;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
}

// The whole file, read with fread.
bool ReadWhole(const std::string& path, std::vector<unsigned char>& stream)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return false;
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    stream.resize(size > 0 ? static_cast<size_t>(size) : 0);
    const bool whole = size > 0 && std::fread(stream.data(), 1, stream.size(), file) == stream.size();
    std::fclose(file);
    return whole;
}

// The baseline's textures, kept for the whole process as the manager keeps its own (0: none yet).
std::vector<GLuint>& PlainTextures()
{
    static std::vector<GLuint> kept(FileCount(), 0);
    return kept;
}

// One pass of the baseline: reads, decodes and uploads every file, then waits for the uploads. `cold`: the pass
// makes its textures anew and deletes them at its end; otherwise it refills the kept ones (made when there are
// none yet). Without a window it decodes only. False on a short read.
bool PlainPass(Fixture& files, bool cold, std::vector<unsigned char>& stream, std::vector<uint8_t>& pixels)
{
    ++g_Passes;
    qorplatform::CGlBaselineContext* plain = files.Plain();
    qorbench::SBenchGl& gl = files.Gl();
    std::vector<GLuint>& kept = PlainTextures();
    for (int i = 0; i < FileCount(); ++i)
    {
        if (!ReadWhole(files.Paths()[i], stream))
        {
            return false;
        }
        DecodeInto(stream, pixels.data());
        if (plain == nullptr)
        {
            continue;
        }
        if (kept[i] == 0)
        {
            kept[i] = gl.Texture(kWidth, kHeight, pixels.data());
        }
        else
        {
            gl.glBindTexture(GL_TEXTURE_2D, kept[i]);
            gl.glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV,
                               pixels.data());
        }
    }
    if (plain != nullptr)
    {
        // The uploads are done when the pass ends, as the manager's are.
        gl.glFinish();
        if (cold)
        {
            gl.glDeleteTextures(FileCount(), kept.data());
            std::fill(kept.begin(), kept.end(), 0);
        }
    }
    benchmark::DoNotOptimize(pixels.data());
    return true;
}

// As ManagerLoad, for the baseline.
void PlainLoad(benchmark::State& state, bool cold, bool warmUp)
{
    Fixture& files = Files();
    qorplatform::CGlBaselineContext* plain = files.Plain();
    std::vector<unsigned char> stream;
    std::vector<uint8_t> pixels(static_cast<size_t>(kWidth) * kHeight * 4);
    if (plain != nullptr && !plain->MakeCurrent())
    {
        state.SkipWithError("plain GL context");
        return;
    }
    if (plain != nullptr && cold)
    {
        // Whatever an earlier case kept goes before timing starts.
        std::vector<GLuint>& kept = PlainTextures();
        files.Gl().glDeleteTextures(FileCount(), kept.data());
        std::fill(kept.begin(), kept.end(), 0);
    }
    if (warmUp && !PlainPass(files, false, stream, pixels))
    {
        state.SkipWithError("short read");
        return;
    }
    const long faults = PageFaults();
    for (auto _ : state)
    {
        if (!PlainPass(files, cold, stream, pixels))
        {
            state.SkipWithError("short read");
            return;
        }
    }
    CountFaults(state, faults);
}

const char* PlainLabel()
{
    return Files().Plain() != nullptr ? "OpenGL" : "decode only";
}

void BM_PlainJpegGl(benchmark::State& state)
{
    state.SetLabel(PlainLabel());
    PlainLoad(state, false, true);
}
BENCHMARK(BM_PlainJpegGl)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainJpegGlFirstLoad(benchmark::State& state)
{
    state.SetLabel(PlainLabel());
    PlainLoad(state, true, false);
}
BENCHMARK(BM_PlainJpegGlFirstLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PlainJpegGlFirstPass(benchmark::State& state)
{
    LabelFirstPass(state, PlainLabel());
    PlainLoad(state, false, false);
}
BENCHMARK(BM_PlainJpegGlFirstPass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
} // namespace
