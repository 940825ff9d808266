/* Placement of the sections that the start does or does not read, for lld (app/CMakeLists.txt).
   The code begins at a 64 KB boundary with what the start always runs (.init, .plt), followed by
   .text, whose start-up functions come first (startup-order.txt). */
SECTIONS
{
    .init ALIGN(0x10000) : { KEEP(*(SORT_NONE(.init))) }
    .plt : { *(.plt) *(.iplt) }
    .plt.got : { *(.plt.got) }
} INSERT BEFORE .text;

/* The pixels of the pictures for screen scale 2 and of the large icons are read only on such
   screens and by desktops that ask for large icons (their names and tree are read when any
   resource is looked up): behind the unwinding tables, which only an exception reads, at the end
   of the read-only data. */
SECTIONS
{
    .rodata.later : {
        *qrc_tintalo_ui_scale2.cpp.o(.rodata._ZL16qt_resource_data)
        *qrc_tintalo_platform_large_icon.cpp.o(.rodata._ZL16qt_resource_data)
    }
} INSERT AFTER .eh_frame;
