// Buffered file streams over DOS handles, as the C library of DOS programs offers them.
// The mode is that of fopen: "r", "w" or "a", optionally with "+", and "b" for binary; without
// "b" the stream is in text mode, which reads CR LF as LF and stops at Ctrl-Z, and writes LF as
// CR LF. The stream owns its handle and closes it when it goes.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/machine/file_handles.h"

namespace dos {

class Stream {
  public:
    static constexpr int kEof = -1;

    // Nothing (with the last error set) when the file cannot be opened or the mode is wrong.
    static std::optional<Stream> Open(std::string_view path, std::string_view mode);

    Stream(Stream&&) noexcept = default;
    Stream& operator=(Stream&& other) noexcept;
    ~Stream() { Close(); }

    // fread/fwrite: the number of whole items transferred.
    std::size_t Read(void* buffer, std::size_t size, std::size_t count);
    std::size_t Write(const void* buffer, std::size_t size, std::size_t count);
    // The next character as unsigned char, or kEof.
    int GetC();
    bool PutC(char c);
    // fgets: reads up to size - 1 characters, through the first line feed, and ends them with a
    // zero. Nothing read before the end gives nullptr.
    char* GetS(char* buffer, int size);
    bool PutS(std::string_view text);
    // `origin` 0 = from the start, 1 = from the current position, 2 = from the end.
    bool Seek(long offset, int origin);
    long Tell();
    bool Eof() const { return eof_; }
    bool Error() const { return error_; }
    bool Flush();
    // Flushes and closes; false when either failed. Further calls fail.
    bool Close();
    bool IsOpen() const { return file_.IsOpen(); }
    int handle() const { return file_.handle(); }

  private:
    Stream(File file, bool text, bool append, bool canRead, bool canWrite);
    int RawGet();
    bool RawPut(char c);
    // Ends reading: moves the handle back over what was buffered but not taken.
    bool DropReadBuffer();

    File file_;
    bool text_ = false;
    bool append_ = false;
    bool canRead_ = false;
    bool canWrite_ = false;
    bool eof_ = false;
    bool error_ = false;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;  // next byte to take (reading)
    std::size_t end_ = 0;  // bytes in the buffer (reading) or waiting to be written (writing)
    bool writing_ = false;
};

}  // namespace dos
