// gzip-compressed table files (igs20.atx.gz and the like, as the services
// distribute them), decompressed with zlib. Stateless; any thread.
#ifndef ANTDB_SRC_GZIP_H
#define ANTDB_SRC_GZIP_H

#include <cstddef>
#include <string>
#include <string_view>

namespace antdb {

// True when `bytes` begin as a gzip stream does (the magic bytes 1f 8b).
bool IsGzip(std::string_view bytes);

// Decompresses `compressed`: one gzip member or several one after the other
// (as `cat a.gz b.gz` makes them). The decompressed size is counted in a
// first pass that keeps nothing, so a small file that expands beyond `limit`
// bytes is refused before any memory is taken for its content. Returns false
// with `problem` set for a stream that expands beyond `limit`, is truncated
// or is corrupt. Bytes after the last member that are no gzip member are
// left alone; `ignoredBytes` tells how many.
bool Gunzip(std::string_view compressed, std::size_t limit, std::string* out, std::size_t* ignoredBytes,
            std::string* problem);

}  // namespace antdb

#endif  // ANTDB_SRC_GZIP_H
