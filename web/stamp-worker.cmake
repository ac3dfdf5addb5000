# Writes the service worker with its cache named by a digest of the site's game files, so a new build
# replaces the cache of the last one. -DTEMPLATE= -DOUT= -DFILES=a|b|c
set(digests "")
string(REPLACE "|" ";" FILES "${FILES}")
foreach(file ${FILES})
  file(MD5 "${file}" digest)
  string(APPEND digests "${digest}")
endforeach()
string(MD5 build "${digests}")
string(SUBSTRING "${build}" 0 12 build)
file(READ "${TEMPLATE}" text)
string(REPLACE "@BUILD@" "${build}" text "${text}")
file(WRITE "${OUT}.tmp" "${text}")
file(RENAME "${OUT}.tmp" "${OUT}")
