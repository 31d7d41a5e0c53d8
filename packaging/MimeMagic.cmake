# The magic rules of the game's two file types (org.tollmere.Kelpwick.mime.xml.in),
# written out as shared-mime-info reads them: a tree of matches in which a
# nested match must hold as well as the one around it, and matches side by
# side are alternatives.

# The board's height and width, 4 to 32 each, as the byte ranges a mask can
# tell: 4 to 7, 8 to 15, 16 to 31 and 32 (value and mask).
set(kelpwick_size_ranges "04:fc" "08:f8" "10:f0" "20:ff")

# _kelpwick_seat_matches(<variable> <offset> <seats left> <size offset> <indent>):
# the matches for the seats from <offset> on, each a person (1, 0) or a
# computer player (2 and any skill), and inside the last the height and width
# (one 16-bit match at <size offset>, height first).
function(_kelpwick_seat_matches variable offset seats size_offset indent)
  set(xml "")
  if(seats EQUAL 0)
    foreach(height IN LISTS kelpwick_size_ranges)
      string(REPLACE ":" ";" height "${height}")
      list(GET height 0 height_value)
      list(GET height 1 height_mask)
      foreach(width IN LISTS kelpwick_size_ranges)
        string(REPLACE ":" ";" width "${width}")
        list(GET width 0 width_value)
        list(GET width 1 width_mask)
        string(APPEND xml "${indent}<match type=\"big16\" offset=\"${size_offset}\" "
                          "value=\"0x${height_value}${width_value}\" mask=\"0x${height_mask}${width_mask}\"/>\n")
      endforeach()
    endforeach()
  else()
    math(EXPR next "${offset} + 2")
    math(EXPR left "${seats} - 1")
    foreach(seat "0x0100:0xffff" "0x0200:0xff00")
      string(REPLACE ":" ";" seat "${seat}")
      list(GET seat 0 seat_value)
      list(GET seat 1 seat_mask)
      _kelpwick_seat_matches(inner ${next} ${left} ${size_offset} "${indent}  ")
      string(APPEND xml "${indent}<match type=\"big16\" offset=\"${offset}\" value=\"${seat_value}\" mask=\"${seat_mask}\">\n"
                        "${inner}${indent}</match>\n")
    endforeach()
  endif()
  set(${variable} "${xml}" PARENT_SCOPE)
endfunction()

# kelpwick_mime_magic(<variable> <kind byte>): the matches of the file kind
# whose first byte is <kind byte> (01 save game, 00 gameboard).
function(kelpwick_mime_magic variable kind)
  set(xml "      <match type=\"string\" offset=\"0\" value=\"\\x${kind}\\x00\\x00\">\n")
  foreach(players 2 3 4)
    math(EXPR size_offset "4 + 2 * ${players}")
    _kelpwick_seat_matches(seats 4 ${players} ${size_offset} "          ")
    string(APPEND xml "        <match type=\"byte\" offset=\"3\" value=\"${players}\">\n${seats}        </match>\n")
  endforeach()
  string(APPEND xml "      </match>")
  set(${variable} "${xml}" PARENT_SCOPE)
endfunction()
