// One line of a result file read into a record, and the record written and read again.
#include "core/result_file.h"
#include "core/url_record.h"
#include "tests/fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CFuzzInput input(data, size);
    CUrlRecord record;
    ParseResultLine(input.text, record);
    CUrlRecord again;
    ParseResultLine(FormatResultLine(record), again);
    return 0;
}
