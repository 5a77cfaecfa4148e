/* Writes a big .xlsx for the data-source benchmark: sheet "Data", a header and ROWS rows of the
 * same 8 columns as the CSV benchmark, in libxlsxwriter's constant-memory mode. */
#include <stdio.h>
#include <stdlib.h>
#include <xlsxwriter.h>

int main(int argc, char **argv)
{
    /* Usage is OUT.xlsx ROWS; any other argument count exits with status 2 before any file is
       created. */
    if (argc != 3)
        return 2;
    /* atoi yields 0 for a non-numeric count, which leaves a sheet with only the header row. */
    const int rows = atoi(argv[2]);
    /* Constant-memory mode flushes each row to a temporary file once a later row is started, so
       the cells must be written in increasing row order, as the loops below do; a NULL tmpdir uses
       the system's temporary folder. */
    lxw_workbook_options options = {.constant_memory = LXW_TRUE, .tmpdir = NULL};
    lxw_workbook *wb = workbook_new_opt(argv[1], &options);
    lxw_worksheet *ws = workbook_add_worksheet(wb, "Data");
    const char *head[] = {"Id", "Name", "City", "Zip", "Amount", "Qty", "Code", "Note"};
    const char *cities[] = {"Rome", "Paris", "Berlin", "Madrid", "Lisbon", "Vienna", "Prague",
                            "Dublin"};
    for (int c = 0; c < 8; ++c)
        worksheet_write_string(ws, 0, (lxw_col_t)c, head[c], NULL);
    char text[64];
    for (int r = 1; r <= rows; ++r) {
        worksheet_write_number(ws, (lxw_row_t)r, 0, r, NULL);
        snprintf(text, sizeof text, "Name %d", r);
        worksheet_write_string(ws, (lxw_row_t)r, 1, text, NULL);
        worksheet_write_string(ws, (lxw_row_t)r, 2, cities[r % 8], NULL);
        /* The zip is written as a string so leading zeros survive: row 42 gives "00042", and row
           100000 wraps to "00001". */
        snprintf(text, sizeof text, "%05d", r % 99999);
        worksheet_write_string(ws, (lxw_row_t)r, 3, text, NULL);
        /* Amounts run from 0.00 to 99.99: row 3 gives 3 * 37 = 111, and 111 / 100.0 = 1.11. */
        worksheet_write_number(ws, (lxw_row_t)r, 4, (r * 37 % 10000) / 100.0, NULL);
        worksheet_write_number(ws, (lxw_row_t)r, 5, r % 50, NULL);
        snprintf(text, sizeof text, "C%d", r % 1000);
        worksheet_write_string(ws, (lxw_row_t)r, 6, text, NULL);
        snprintf(text, sizeof text, "note %d", r);
        worksheet_write_string(ws, (lxw_row_t)r, 7, text, NULL);
    }
    /* The workbook is assembled and written only at close, so this is where a write failure shows;
       it gives exit status 1. */
    return workbook_close(wb) == LXW_NO_ERROR ? 0 : 1;
}
