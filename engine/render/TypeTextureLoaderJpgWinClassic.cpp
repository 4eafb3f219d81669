#include "render/TypeTextureLoaderJpgWinClassic.h"

// libjpeg's header needs the standard C declarations first.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>

#include "core/DebugLog.h"

namespace qorcore
{

namespace
{
constexpr uint32_t kBytesPerPixel = 4;
// Rows handed to libjpeg in one call.
constexpr int kRowsPerRead = 16;

enum : int
{
    kJobOk = 0,
    kJobProgressive,
    kJobUnsupportedColor,
    kJobLibraryError,
    kJobDataTooShort,
};

// The fewest bits a sequential Huffman-coded stream spends on one 8 x 8 block: a DC code and an end-of-block code,
// each at least one bit long.
constexpr uint64_t kJpegMinBitsPerBlock = 2;

// Whether `size` bytes can hold the blocks the header claims. Only a sequential Huffman-coded stream has such a
// floor: arithmetic coding and progressive scans (whose end-of-band runs cover thousands of blocks a code) can code
// a plain picture in far fewer bytes. libjpeg decodes a stream that stops short into grey, so without this a few
// hundred bytes claiming 16000 x 16000 pixels cost a gigabyte of pixels.
bool JpegDataCanHoldBlocks(const jpeg_decompress_struct& cinfo, uint32_t size)
{
    if (cinfo.progressive_mode || cinfo.arith_code)
    {
        return true;
    }
    uint64_t blocks = 0;
    for (int i = 0; i < cinfo.num_components; ++i)
    {
        const jpeg_component_info& component = cinfo.comp_info[i];
        blocks += static_cast<uint64_t>(component.width_in_blocks) * component.height_in_blocks;
    }
    return static_cast<uint64_t>(size) * 8 >= blocks * kJpegMinBitsPerBlock;
}

struct SJpegErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// libjpeg gives up: its message is kept and control goes back to the phase that called into the library.
void ErrorExit(j_common_ptr common)
{
    auto* manager = reinterpret_cast<SJpegErrorManager*>(common->err);
    (*common->err->format_message)(common, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings about damaged data are not printed; libjpeg decodes what it can.
void OutputMessage(j_common_ptr) {}

// The decompressor with its error manager, owned by a C++ frame outside every jump: its destructor always runs.
class CJpegJob
{
public:
    CJpegJob()
    {
        std::memset(&cinfo, 0, sizeof(cinfo));
        std::memset(&error, 0, sizeof(error));
        cinfo.err = jpeg_std_error(&error.pub);
        error.pub.error_exit = &ErrorExit;
        error.pub.output_message = &OutputMessage;
    }
    CJpegJob(const CJpegJob&) = delete;
    CJpegJob& operator=(const CJpegJob&) = delete;
    ~CJpegJob()
    {
        if (bCreated)
        {
            jpeg_destroy_decompress(&cinfo);
        }
    }

    jpeg_decompress_struct cinfo;
    SJpegErrorManager error;
    bool bCreated = false;
};

// The phases below hold only plain values between their setjmp and the library calls that may jump back.

// Reads the header and, with `start`, starts decompression into B, G, R, X; otherwise only computes the output
// size.
int StartJob(CJpegJob* job, const uint8_t* data, uint32_t size, bool acceptProgressive, bool start)
{
    if (setjmp(job->error.jump) != 0)
    {
        return kJobLibraryError;
    }
    job->bCreated = true;
    jpeg_create_decompress(&job->cinfo);
    jpeg_mem_src(&job->cinfo, data, size);
    jpeg_read_header(&job->cinfo, TRUE);
    if (!acceptProgressive && job->cinfo.progressive_mode)
    {
        return kJobProgressive;
    }
    if (!start)
    {
        jpeg_calc_output_dimensions(&job->cinfo);
        return kJobOk;
    }
    const J_COLOR_SPACE space = job->cinfo.jpeg_color_space;
    if (space != JCS_YCbCr && space != JCS_RGB && space != JCS_GRAYSCALE)
    {
        return kJobUnsupportedColor;
    }
    // Before the decompressor sizes its buffers by the claimed size.
    if (!JpegDataCanHoldBlocks(job->cinfo, size))
    {
        return kJobDataTooShort;
    }
    job->cinfo.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&job->cinfo);
    return kJobOk;
}

// Decodes every scanline straight into the rows of the texture and finishes.
int ReadRows(CJpegJob* job, uint8_t* pixels, size_t pitch)
{
    if (setjmp(job->error.jump) != 0)
    {
        return kJobLibraryError;
    }
    JSAMPROW rows[kRowsPerRead];
    while (job->cinfo.output_scanline < job->cinfo.output_height)
    {
        const JDIMENSION first = job->cinfo.output_scanline;
        JDIMENSION count = job->cinfo.output_height - first;
        if (count > static_cast<JDIMENSION>(kRowsPerRead))
        {
            count = kRowsPerRead;
        }
        for (JDIMENSION i = 0; i < count; ++i)
        {
            rows[i] = pixels + static_cast<size_t>(first + i) * pitch;
        }
        if (jpeg_read_scanlines(&job->cinfo, rows, count) == 0)
        {
            break;
        }
    }
    jpeg_finish_decompress(&job->cinfo);
    return kJobOk;
}

EJpegResult ResultOf(int job)
{
    switch (job)
    {
        case kJobOk:
            return EJpegResult::Ok;
        case kJobProgressive:
            return EJpegResult::Progressive;
        case kJobUnsupportedColor:
            return EJpegResult::UnsupportedColor;
        case kJobDataTooShort:
            return EJpegResult::InvalidSize;
        default:
            return EJpegResult::LibraryError;
    }
}

void LogLibraryError(const char* prefix, const std::string& message, int line)
{
    qorcore::LockDebugLog("");
    qorcore::InitErrorA("", "%slibjpeg error: %s", prefix, message.c_str());
    qorcore::ErrorAddFileAndLineA("", __FILE__, line);
    qorcore::AddDebugErrorA("");
    qorcore::UnlockDebugLog("");
}
} // namespace

EJpegResult DecodeJpegImage(const uint8_t* data, uint32_t size, bool acceptProgressive, uint32_t loadFlags,
                            SDecodedTextureLayout& layout, PixelBuffer& pixels, std::string& message)
{
    pixels.clear();
    CJpegJob job;
    const int started = StartJob(&job, data, size, acceptProgressive, true);
    if (started != kJobOk)
    {
        message = job.error.message;
        return ResultOf(started);
    }
    if (!PlanDecodedTexture(job.cinfo.output_width, job.cinfo.output_height, loadFlags, layout))
    {
        return EJpegResult::InvalidSize;
    }
    const size_t pitch = static_cast<size_t>(layout.uiTextureWidth) * kBytesPerPixel;
    // Left as it comes: the decoder writes every image row and the padding is zeroed below.
    pixels.resize(pitch * layout.uiTextureHeight);
    const int read = ReadRows(&job, pixels.data(), pitch);
    if (read != kJobOk)
    {
        message = job.error.message;
        pixels.clear();
        return ResultOf(read);
    }
    // Every image row was decoded (finishing refuses a stream that stops short); the padding columns and rows
    // are transparent black.
    const size_t imageBytes = static_cast<size_t>(layout.uiImageWidth) * kBytesPerPixel;
    const uint32_t decoded = layout.uiImageHeight;
    if (imageBytes < pitch)
    {
        for (uint32_t row = 0; row < decoded; ++row)
        {
            std::memset(pixels.data() + row * pitch + imageBytes, 0, pitch - imageBytes);
        }
    }
    std::memset(pixels.data() + decoded * pitch, 0, (layout.uiTextureHeight - decoded) * pitch);
    return EJpegResult::Ok;
}

EJpegResult ReadJpegImageSize(const uint8_t* data, uint32_t size, bool acceptProgressive, uint32_t& width,
                              uint32_t& height, std::string& message)
{
    CJpegJob job;
    const int started = StartJob(&job, data, size, acceptProgressive, false);
    if (started != kJobOk)
    {
        message = job.error.message;
        return ResultOf(started);
    }
    width = job.cinfo.output_width;
    height = job.cinfo.output_height;
    return EJpegResult::Ok;
}

bool CTypeTextureLoaderJpgWinClassic::CreateTextureFromMemory(const void* data, uint32_t size, ED3D_USAGE usage,
                                                              STextureManagedInfo* info, uint32_t flags)
{
    if (data == nullptr || info == nullptr || size == 0)
    {
        return false;
    }
    qorplatform::CGpuDevice* device = GetRenderDevice();
    if (device == nullptr)
    {
        QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadJpgFile. D3D Device null!");
        return false;
    }
    SDecodedTextureLayout layout;
    PixelBuffer pixels;
    std::string message;
    switch (DecodeJpegImage(static_cast<const uint8_t*>(data), size, false, flags, layout, pixels, message))
    {
        case EJpegResult::Ok:
            break;
        case EJpegResult::Progressive:
            return false;
        case EJpegResult::InvalidSize:
            QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadJpgFile. Invalid height width texture");
            return false;
        case EJpegResult::UnsupportedColor:
            QOR_LOG_ERROR("", L"CTextureLoaderWinClassic::LoadJpgFile. Unsupported color space (CMYK).");
            return false;
        case EJpegResult::LibraryError:
            LogLibraryError("", message, __LINE__);
            return false;
    }
    return ReportFinishedTexture(
        FinishDecodedTexture(device, std::move(pixels), layout, QOR_IMAGE_FORMAT_B8G8R8X8, usage, info),
        L"CTextureLoaderWinClassic::LoadJpgFile");
}

bool CTypeTextureLoaderJpgWinClassic::GetTextureRealSizeFromMemory(const void* data, uint32_t size, int32_t& width,
                                                                   int32_t& height)
{
    if (data == nullptr || size == 0)
    {
        return false;
    }
    uint32_t imageWidth = 0;
    uint32_t imageHeight = 0;
    std::string message;
    switch (ReadJpegImageSize(static_cast<const uint8_t*>(data), size, false, imageWidth, imageHeight, message))
    {
        case EJpegResult::Ok:
            break;
        case EJpegResult::LibraryError:
            LogLibraryError("CTypeTextureLoaderJpgWinClassic::GetTextureRealSizeFromMemory. ", message, __LINE__);
            return false;
        default:
            return false;
    }
    if (imageWidth == 0 || imageHeight == 0)
    {
        QOR_LOG_ERROR("", L"CTypeTextureLoaderJpgWinClassic::GetTextureRealSizeFromMemory. Invalid height width "
                          L"texture");
        return true;
    }
    width = static_cast<int32_t>(imageWidth);
    height = static_cast<int32_t>(imageHeight);
    return true;
}

bool CTypeTextureLoaderJpgWinClassic::IsSupportedTypeFile(uint32_t typeCode)
{
    return typeCode == 1;
}

bool CTypeTextureLoaderJpgWinClassic::IsSupportedExtensionTypeFile(const std::wstring& extension)
{
    return IsSameExtension(extension, L".jpg") || IsSameExtension(extension, L".jpeg");
}

} // namespace qorcore
