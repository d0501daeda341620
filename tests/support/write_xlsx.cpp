// Writes a workbook with libxlsxwriter, an independent writer, for the
// tests of the workbook reader. It runs as a program of its own because the
// writer's zip library and the reader's share symbol names.
//
// write_xlsx OUTPUT [inline] < cells
// Each input line is "sheet" (starts the next worksheet) or
// "row|kind|value..." for column A: kind s (string), n (number),
// b (boolean), r (rich string, each further field one run).
#include <xlsxwriter.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

static std::vector<std::string> Split(const std::string &line)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t bar = line.find('|', start);
        out.push_back(line.substr(start, bar - start));
        if (bar == std::string::npos)
            return out;
        start = bar + 1;
    }
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    lxw_workbook_options options{};
    options.constant_memory = argc > 2 && std::strcmp(argv[2], "inline") == 0 ? LXW_TRUE : LXW_FALSE;
    lxw_workbook *book = workbook_new_opt(argv[1], &options);
    if (!book)
        return 1;
    lxw_worksheet *sheet = nullptr;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "sheet" || !sheet) {
            sheet = workbook_add_worksheet(book, nullptr);
            if (line == "sheet")
                continue;
        }
        const std::vector<std::string> f = Split(line);
        if (f.size() < 3)
            continue;
        const lxw_row_t row = lxw_row_t(std::stoul(f[0]));
        if (f[1] == "s") {
            worksheet_write_string(sheet, row, 0, f[2].c_str(), nullptr);
        } else if (f[1] == "n") {
            worksheet_write_number(sheet, row, 0, std::stod(f[2]), nullptr);
        } else if (f[1] == "b") {
            worksheet_write_boolean(sheet, row, 0, std::stoi(f[2]), nullptr);
        } else if (f[1] == "r") {
            std::vector<lxw_rich_string_tuple> runs;
            for (size_t i = 2; i < f.size(); ++i)
                runs.push_back({nullptr, const_cast<char *>(f[i].c_str())});
            std::vector<lxw_rich_string_tuple *> pointers;
            for (lxw_rich_string_tuple &run : runs)
                pointers.push_back(&run);
            pointers.push_back(nullptr);
            worksheet_write_rich_string(sheet, row, 0, pointers.data(), nullptr);
        }
    }
    return workbook_close(book) == LXW_NO_ERROR ? 0 : 1;
}
