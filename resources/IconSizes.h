#pragma once
// The sizes, in pixels square, of the main icon's PNG images: the one list of
// them. The art generator draws each size, the build embeds
// icons/kelpwick-<size>.png for each (resources/ArtList.cmake reads this
// list), and the install puts each in the desktop's icon theme. Ascending.

inline constexpr unsigned ICON_PNG_SIZES[] = {16, 22, 24, 32, 48, 64, 128, 256};
