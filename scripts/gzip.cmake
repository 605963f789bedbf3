# Writes OUTPUT, the file INPUT compressed with gzip at the highest level (a build step:
# cmake -DINPUT=... -DOUTPUT=... -P gzip.cmake).
get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
file(ARCHIVE_CREATE OUTPUT "${OUTPUT}" PATHS "${INPUT}" FORMAT raw COMPRESSION GZip COMPRESSION_LEVEL 9)
