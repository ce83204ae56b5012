// A plain loop's tally of a history's fields over a mapped file: count[position][byte] for
// one-byte fields, a count per two-byte spelling for two-byte fields.
//   loop_tally FILE RECORD-LENGTH FIELD-WIDTH   prints a checksum and the nanoseconds
#include <stdio.h>
#include <stdlib.h>

#include "mapped_file.h"

static uint64_t counts[65536];
static uint64_t last[65536];

static uint64_t tally(const unsigned char* p, size_t records, int length, int width) {
    for (size_t s = 0; s < 65536; ++s) counts[s] = last[s] = 0;
    for (size_t r = 0; r < records; ++r) {
        const unsigned char* record = p + r * (size_t)length;
        if (width == 1) {
            for (int f = 0; f < length; ++f) {
                ++counts[f << 8 | record[f]];
                last[record[f]] = r + 1;
            }
        } else {
            for (int f = 0; f < length; f += 2) {
                const unsigned s = record[f] | (unsigned)record[f + 1] << 8;
                ++counts[s];
                last[s] = r + 1;
            }
        }
    }
    uint64_t sum = 0;
    for (size_t s = 0; s < 65536; ++s) sum += counts[s] * (s + 1) + last[s];
    return sum;
}

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    size_t n = 0;
    const unsigned char* p = map_whole_file(argv[1], &n);
    if (p == NULL) return 1;
    const int length = atoi(argv[2]), width = atoi(argv[3]);
    uint64_t sum = tally(p, n / (size_t)length, length, width);  // warm
    const uint64_t start = nanoseconds();
    sum = tally(p, n / (size_t)length, length, width);
    printf("%llu %llu\n", (unsigned long long)sum, (unsigned long long)(nanoseconds() - start));
    return 0;
}
