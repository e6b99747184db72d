/* Writes the libxlsxwriter files of the reader's corpus:
 *   gcc make_libxlsxwriter.c -lxlsxwriter -o /tmp/make && /tmp/make <folder> */
#include <stdio.h>
#include <xlsxwriter.h>

/* Fills one sheet with a header row, a second row of each value kind (empty text, number, boolean,
   date, line break, padded text), formulas with cached results, a two-run rich text and a merged
   title in row 5 across A to C. */
static void fill(lxw_workbook *wb, lxw_worksheet *ws) {
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *date = workbook_add_format(wb);
    format_set_num_format(date, "yyyy-mm-dd");
    worksheet_write_string(ws, 0, 0, "教师全称", NULL);
    worksheet_write_string(ws, 0, 1, "简称", NULL);
    worksheet_write_string(ws, 1, 0, "张三", NULL);
    worksheet_write_string(ws, 1, 1, "", NULL);
    worksheet_write_number(ws, 1, 2, 12, NULL);
    worksheet_write_boolean(ws, 1, 3, 1, NULL);
    /* The date format applied below makes this number show as a date. */
    lxw_datetime d = {2025, 12, 14, 0, 0, 0};
    worksheet_write_datetime(ws, 1, 4, &d, date);
    worksheet_write_string(ws, 1, 5, "语文\n数学", NULL);
    worksheet_write_string(ws, 1, 6, "  前后  ", NULL);
    /* The cached result is C2's 12 doubled, so 24. */
    worksheet_write_formula_num(ws, 1, 7, "=C2*2", NULL, 24);
    /* A2 holds 张三, so the cached text is 张三老师. */
    worksheet_write_formula_str(ws, 2, 7, "=A2&\"老师\"", NULL, "张三老师");
    lxw_rich_string_tuple a = {.format = bold, .string = "高一"};
    lxw_rich_string_tuple b = {.format = NULL, .string = "(1)班"};
    /* The run list ends with NULL, which is how the library finds its end. */
    lxw_rich_string_tuple *runs[] = {&a, &b, NULL};
    worksheet_write_rich_string(ws, 2, 0, runs, NULL);
    worksheet_write_string(ws, 2, 1, "李四", NULL);
    worksheet_merge_range(ws, 4, 0, 4, 2, "合并的标题", bold);
}

int main(int argc, char **argv) {
    char path[1024];
    snprintf(path, sizeof path, "%s/libxlsxwriter.xlsx", argv[1]);
    lxw_workbook *wb = workbook_new(path);
    fill(wb, workbook_add_worksheet(wb, "教师"));
    workbook_add_worksheet(wb, "第二张");
    /* A failed first workbook stops the program before the inline one is written. */
    if (workbook_close(wb) != LXW_NO_ERROR) return 1;
    /* The constant-memory mode writes every text inline. */
    lxw_workbook_options options = {.constant_memory = LXW_TRUE};
    snprintf(path, sizeof path, "%s/libxlsxwriter-inline.xlsx", argv[1]);
    /* The inline workbook reuses the path buffer and gets only the filled sheet. */
    wb = workbook_new_opt(path, &options);
    fill(wb, workbook_add_worksheet(wb, "教师"));
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}
