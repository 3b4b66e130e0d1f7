# cmake -DSITE=src/backends/web/site -DOUT=build/web [-DPOLICY=file] -P web-site.cmake
# Copies the shell and the manifest and writes the service worker with every file of the
# build and its SHA-256, and a version: a hash of all of them, so that any change makes a new
# cache. The shell learns the program's hashes too (it checks what it downloads), and carries
# its Content-Security-Policy, which allows its own inline script and style by their hashes.
# The policy also goes to POLICY, one line, for hosts that send it as a header.

# SHA-256 as Subresource Integrity and CSP write it: "sha256-" and the digest in base64.
function(sri_from_hex hex out)
  set(b64 "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/")
  string(LENGTH "${hex}" n)
  set(text "")
  set(i 0)
  while(i LESS n)
    math(EXPR left "${n} - ${i}")
    if(left GREATER_EQUAL 6)
      string(SUBSTRING "${hex}" ${i} 6 group)
      set(chars 4)
    else()  # 2 bytes left of a 32-byte digest: pad to 3 and write 3 characters and "="
      string(SUBSTRING "${hex}" ${i} 4 group)
      string(APPEND group "00")
      set(chars 3)
    endif()
    math(EXPR v "0x${group}")
    foreach(shift 18 12 6 0)
      if(chars GREATER 0)
        math(EXPR k "(${v} >> ${shift}) & 63")
        string(SUBSTRING "${b64}" ${k} 1 c)
        string(APPEND text "${c}")
        math(EXPR chars "${chars} - 1")
      endif()
    endforeach()
    math(EXPR i "${i} + 6")
  endwhile()
  if(NOT n EQUAL 64)
    message(FATAL_ERROR "sri_from_hex: not a SHA-256 digest: ${hex}")
  endif()
  set(${out} "sha256-${text}=" PARENT_SCOPE)
endfunction()

function(sri_of_text text out)
  string(SHA256 hex "${text}")
  sri_from_hex(${hex} s)
  set(${out} ${s} PARENT_SCOPE)
endfunction()

# The text between the first `open` and the `close` after it.
function(between text open close out)
  string(FIND "${text}" "${open}" a)
  string(LENGTH "${open}" skip)
  math(EXPR a "${a} + ${skip}")
  string(SUBSTRING "${text}" ${a} -1 rest)
  string(FIND "${rest}" "${close}" b)
  string(SUBSTRING "${rest}" 0 ${b} inner)
  set(${out} "${inner}" PARENT_SCOPE)
endfunction()

# The program's hashes go into the shell, which loads the program with them.
foreach(f dragflick.js dragflick.wasm)
  file(SHA256 ${OUT}/${f} h)
  sri_from_hex(${h} s)
  list(APPEND program "${f}=${s}")
endforeach()
list(JOIN program " " program)
file(READ ${SITE}/index.html shell)
# Smaller to download: no whole-line comments of the script, no indentation (the shell has no
# preformatted text and no string across lines).
string(REGEX REPLACE "\n[ \t]*//[^\n]*" "" shell "${shell}")
string(REGEX REPLACE "\n[ \t]+" "\n" shell "${shell}")
string(REPLACE "@PROGRAM@" "${program}" shell "${shell}")
between("${shell}" "<script>" "</script>" script)
between("${shell}" "<style>" "</style>" style)
sri_of_text("${script}" script_hash)
sri_of_text("${style}" style_hash)
set(policy "default-src 'none'; script-src 'self' '${script_hash}' 'wasm-unsafe-eval'; style-src '${style_hash}'; img-src 'self' blob: data:; connect-src 'self'; manifest-src 'self'; worker-src 'self'; base-uri 'none'; form-action 'none'")
string(REPLACE "@CSP@" "${policy}" shell "${shell}")
file(WRITE ${OUT}/index.html "${shell}")
if(POLICY)
  file(WRITE ${POLICY} "${policy}\n")
endif()
# What static hosts read for headers (Netlify, Cloudflare Pages and the like), written for
# any folder the site is put in. The file names are fixed and the page and its worker check
# each file by its hash, so every file is revalidated (cheap: a 304) rather than kept for
# long; after one visit the worker serves them.
set(revalidated "  Cache-Control: no-cache\n")
file(WRITE ${OUT}/_headers "/*
  Content-Security-Policy: ${policy}
  X-Content-Type-Options: nosniff
  Referrer-Policy: no-referrer
/*/
${revalidated}/*.html
${revalidated}/*.js
${revalidated}/*.webmanifest
${revalidated}/*.wasm
  Content-Type: application/wasm
${revalidated}/*.png
  Cache-Control: public, max-age=86400
")
file(COPY ${SITE}/manifest.webmanifest DESTINATION ${OUT})

# Every file the worker may serve, with its hash. The icons are among them but are not
# cached ahead: playing does not need them.
set(files index.html manifest.webmanifest dragflick.js dragflick.wasm icon-192.png icon-512.png
          apple-touch-icon.png favicon.png)
set(all "")
set(list "")
foreach(f ${files})
  file(SHA256 ${OUT}/${f} h)
  sri_from_hex(${h} s)
  string(APPEND all "${h}")
  string(APPEND list "  '${f}': '${s}',\n")
endforeach()
file(READ ${SITE}/sw.js worker)
string(APPEND all "${worker}")
string(SHA256 version "${all}")
string(SUBSTRING "${version}" 0 12 VERSION)
set(FILES "${list}")
configure_file(${SITE}/sw.js ${OUT}/sw.js @ONLY)
# Only this build's files: nothing an older build left behind goes out with the site.
file(GLOB present RELATIVE ${OUT} ${OUT}/*)
list(REMOVE_ITEM present ${files} sw.js _headers)
foreach(f ${present})
  file(REMOVE_RECURSE ${OUT}/${f})
endforeach()
