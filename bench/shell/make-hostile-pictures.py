#!/usr/bin/python3
"""Writes small and huge hostile pictures the wallpaper benchmark puts where a user's files go (theme
thumbnails, the wallpaper), with ordinary pictures beside them that must keep showing. Hostile: JPEGs of
too many scans (their first scan header repeated, or hidden behind a segment holding an end marker), of
1 x 1 blocks (an empty first scan header or a sequential frame's scan of Se = 0), of arithmetic coding
given Huffman data, a JPEG start followed by 127 MB of fill bytes, PNGs of 127 MB of empty data or text
chunks, TIFFs whose tile size wraps in 32 bits or inflates to gigabytes, or whose sample count is a byte,
and GIFs whose frames are far larger than their screen, many, or cut short. Ordinary: JPEGs baseline,
progressive, camera-like and CMYK, PNGs interlaced and of 16-bit samples, BMPs of 24 bits and RLE8, an
animated GIF, and TIFFs of strips and of tiles. Files already there are kept."""
import importlib
import io
import os
import struct
import sys
import zlib

from PIL import Image, ImageCms

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
photograph_like = importlib.import_module("make-wallpapers").photograph_like

FILLED = 127 << 20
# A scan header that lists no components (Ns = 0) with Ss = Se = 0: libjpeg 9 takes its Se as the block
# size of the whole picture, 1 x 1.
EMPTY_SCAN_HEADER = b"\xFF\xDA\x00\x06\x00\x00\x00\x00"


# JPEG


def jpeg_of(image, **options):
    out = io.BytesIO()
    image.save(out, "JPEG", **options)
    return out.getvalue()


def progressive_jpeg(width, height):
    return jpeg_of(photograph_like((width, height)), quality=90, progressive=True)


def segment(marker, data):
    return bytes([0xFF, marker]) + struct.pack(">H", len(data) + 2) + data


def jpeg_parts(jpeg):
    """The JPEG as [marker, segment data, entropy-coded data after it] from its SOI to its EOI."""
    parts, at = [], 2
    while at < len(jpeg) and jpeg[at + 1] != 0xD9:
        marker = jpeg[at + 1]
        length = struct.unpack(">H", jpeg[at + 2:at + 4])[0]
        data, at = jpeg[at + 4:at + 2 + length], at + 2 + length
        coded = at
        if marker == 0xDA:
            # Up to the next marker that is neither a stuffed zero nor a restart.
            at = jpeg.index(b"\xFF", at)
            while jpeg[at + 1] in (0x00, *range(0xD0, 0xD8)):
                at = jpeg.index(b"\xFF", at + 2)
        parts.append([marker, data, jpeg[coded:at]])
    return parts


def jpeg_from_parts(parts):
    return b"\xFF\xD8" + b"".join(segment(m, d) + coded for m, d, coded in parts) + b"\xFF\xD9"


def first_scan_at(jpeg):
    at = 2
    while jpeg[at + 1] != 0xDA:
        at += 2 + struct.unpack(">H", jpeg[at + 2:at + 4])[0]
    return at


def first_scan_repeated(jpeg, times):
    """The JPEG with its first scan header written `times` more before it."""
    at = first_scan_at(jpeg)
    header = jpeg[at:at + 2 + struct.unpack(">H", jpeg[at + 2:at + 4])[0]]
    return jpeg[:at] + header * times + jpeg[at:]


def with_frame_marker(jpeg, marker):
    """The JPEG with its start-of-frame marker changed (the coding it claims, not the data it has)."""
    parts = jpeg_parts(jpeg)
    for part in parts:
        if 0xC0 <= part[0] <= 0xCF and part[0] not in (0xC4, 0xC8, 0xCC):
            part[0] = marker
    return jpeg_from_parts(parts)


def empty_scan_first(jpeg):
    """A progressive JPEG with an empty scan header of Se = 0 before its first scan: 1 x 1 blocks."""
    at = first_scan_at(jpeg)
    return jpeg[:at] + EMPTY_SCAN_HEADER + jpeg[at:]


def sequential_se0(width, height):
    """A non-baseline sequential JPEG (SOF1) whose scan has Se = 0: 1 x 1 blocks."""
    parts = jpeg_parts(with_frame_marker(jpeg_of(photograph_like((width, height)), quality=90), 0xC1))
    scan = next(part for part in parts if part[0] == 0xDA)
    scan[1] = scan[1][:-2] + b"\x00" + scan[1][-1:]
    return jpeg_from_parts(parts)


def empty_scan_eight_headers(width, height):
    """A progressive JPEG of only tables and 8 scan headers, the empty one first: 1 x 1 blocks walked by
    seven DC scans (a first and six refinements, which 1 x 1 blocks allow)."""
    quantisation = segment(0xDB, b"\x00" + bytes([1] * 64))
    components = b"".join(bytes([c, 0x11, 0]) for c in (1, 2, 3))
    frame = segment(0xC2, struct.pack(">BHHB", 8, height, width, 3) + components)
    # One DC code of one bit: difference category 0.
    dc_table = segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    all_components = b"\x03\x01\x00\x02\x00\x03\x00"
    scans = [segment(0xDA, all_components + bytes([0, 0, 0x06]))]
    scans += [segment(0xDA, all_components + bytes([0, 0, (a << 4) | (a - 1)])) for a in range(6, 0, -1)]
    return b"\xFF\xD8" + quantisation + frame + dc_table + EMPTY_SCAN_HEADER + b"".join(scans) + b"\xFF\xD9"


def lse_hiding_scans(width, height, times):
    """A progressive JPEG with an LSE segment after its frame whose component ids make its bytes hold
    FF D9 (an end marker to a walk that does not know the segment's length), then its first scan header
    `times` more. An Adobe segment of transform 0 makes the frame RGB, where libjpeg 9 takes the LSE's
    transform, so that the picture decodes."""
    ids = {1: 0xD9, 2: 0xFF, 3: 0x03}
    parts = [p for p in jpeg_parts(progressive_jpeg(width, height)) if p[0] != 0xE0]
    for part in parts:
        if part[0] == 0xC2:
            data = bytearray(part[1])
            for c in range(data[5]):
                data[6 + 3 * c] = ids[data[6 + 3 * c]]
            part[1] = bytes(data)
        elif part[0] == 0xDA:
            data = bytearray(part[1])
            for c in range(data[0]):
                data[1 + 2 * c] = ids[data[1 + 2 * c]]
            part[1] = bytes(data)
    # ID 13, MAXTRANS 255, Nt 3, components 1, 0, 2, then the subtract-green transform's fixed fields.
    subtract_green = bytes.fromhex("80 0000 0000 00 0001 0000 00 0001 0000")
    lse = b"\x0D\x00\xFF\x03" + bytes([ids[2], ids[1], ids[3]]) + subtract_green
    adobe = [0xEE, b"Adobe" + struct.pack(">HHHB", 100, 0, 0, 0), b""]
    frame_at = next(i for i, p in enumerate(parts) if p[0] == 0xC2)
    parts[frame_at + 1:frame_at + 1] = [[0xF8, lse, b""]]
    return first_scan_repeated(jpeg_from_parts([adobe] + parts), times)


# TIFF (little-endian, one directory)

BYTE, ASCII, SHORT, LONG, RATIONAL, UNDEFINED = 1, 2, 3, 4, 5, 7


def tiff_value_bytes(kind, values):
    if kind in (ASCII, UNDEFINED):
        return bytes(values)
    if kind == RATIONAL:
        return b"".join(struct.pack("<II", n, d) for n, d in values)
    return b"".join(struct.pack({BYTE: "<B", SHORT: "<H", LONG: "<I"}[kind], v) for v in values)


def tiff_directory(entries, at, next_directory=0):
    """A directory of (tag, type, values) written at offset `at`, values longer than 4 bytes after it."""
    entries = sorted(entries)
    table = struct.pack("<H", len(entries))
    extra_at = at + 2 + 12 * len(entries) + 4
    extra = b""
    for tag, kind, values in entries:
        data = tiff_value_bytes(kind, values)
        count = len(data) // {BYTE: 1, ASCII: 1, UNDEFINED: 1, SHORT: 2, LONG: 4, RATIONAL: 8}[kind]
        if len(data) <= 4:
            field = data.ljust(4, b"\x00")
        else:
            field = struct.pack("<I", extra_at + len(extra))
            extra += data + b"\x00" * (len(data) & 1)
        table += struct.pack("<HHI", tag, kind, count) + field
    return table + struct.pack("<I", next_directory) + extra


def tiff_file(entries, blocks, tiled):
    """A TIFF of the blocks (strips or tiles) stored first, then its directory."""
    offsets, at = [], 8
    for block in blocks:
        offsets.append(at)
        at += len(block)
    data = b"".join(blocks) + b"\x00" * (at & 1)
    at += at & 1
    offsets_tag, counts_tag = (324, 325) if tiled else (273, 279)
    entries = entries + [(offsets_tag, LONG, offsets), (counts_tag, LONG, [len(b) for b in blocks])]
    return b"II*\x00" + struct.pack("<I", at) + data + tiff_directory(entries, at)


def tiff_rgb_entries(width, height, samples, bits=8, compression=1):
    entries = [(256, LONG, [width]), (257, LONG, [height]), (258, SHORT, [bits] * samples),
               (259, SHORT, [compression]), (262, SHORT, [2]), (277, SHORT, [samples]), (284, SHORT, [1])]
    if samples == 4:
        entries.append((338, SHORT, [2]))  # unassociated alpha
    return entries


def deflated_zeros(size):
    packer, chunk = zlib.compressobj(9), bytes(16 << 20)
    out = []
    for at in range(0, size, len(chunk)):
        out.append(packer.compress(chunk[:min(len(chunk), size - at)]))
    return b"".join(out) + packer.flush()


def tiff_tile_size_wraps(tile_width, tile_height, samples):
    """A 64 x 64 TIFF of one uncompressed tile of the given size, a few bytes of data: the tile's byte
    size, counted in 32 bits, wraps (to 0 and 64 with 4 samples of 8 bits)."""
    entries = tiff_rgb_entries(64, 64, samples) + [(322, LONG, [tile_width]), (323, LONG, [tile_height])]
    return tiff_file(entries, [bytes(24)], tiled=True)


def tiff_deflated_tile():
    """A 64 x 64 TIFF of one Deflate tile of 16384 x 16384 RGBA, all zeros: 1 GB from 1 MB."""
    entries = tiff_rgb_entries(64, 64, 4, compression=8) + [(322, LONG, [16384]), (323, LONG, [16384])]
    return tiff_file(entries, [deflated_zeros(16384 * 16384 * 4)], tiled=True)


def tiff_samples_as_byte():
    """An 8192 x 4096 TIFF of 16-bit RGBA whose SamplesPerPixel is written as a BYTE: one Deflate strip."""
    entries = [(277, BYTE, [4]) if tag == 277 else (tag, kind, values)
               for tag, kind, values in tiff_rgb_entries(8192, 4096, 4, bits=16, compression=8)]
    entries.append((278, LONG, [4096]))
    return tiff_file(entries, [deflated_zeros(8192 * 4096 * 8)], tiled=False)


def tiff_of_tiles(image, side=256):
    """The picture as an RGB TIFF of Deflate tiles of side x side."""
    width, height = image.size
    tiles = [zlib.compress(image.crop((x, y, x + side, y + side)).tobytes(), 6)
             for y in range(0, height, side) for x in range(0, width, side)]
    entries = tiff_rgb_entries(width, height, 3, compression=8) + [(322, LONG, [side]), (323, LONG, [side])]
    return tiff_file(entries, tiles, tiled=True)


# GIF


def lzw_one_colour(width, height, colour):
    """The LZW data (code size 2) of a frame of one colour, in sub-blocks: each code one pixel longer
    than the last until the table is full, then the longest but one again and again (the decoder
    redefines the last entry at every code once the table is full)."""
    bits, free, limit = 3, 6, 8
    out, word, filled = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, free, limit, word, filled
        word |= code << filled
        filled += bits
        while filled >= 8:
            out.append(word & 0xFF)
            word >>= 8
            filled -= 8
        # As the decoder counts: every code read, up to the table's end, makes the next one longer.
        if free < 4097:
            free += 1
            if free > limit and bits < 12:
                limit <<= 1
                bits += 1

    emit(4)  # clear
    free = 6
    left, length = width * height, 1
    while left > 0:
        run = min(left, length)
        emit(colour if run == 1 else 4 + run)
        left -= run
        length = min(length + 1, 4090)
    emit(5)  # end
    if filled:
        out.append(word & 0xFF)
    return b"".join(bytes([len(out[i:i + 255])]) + out[i:i + 255] for i in range(0, len(out), 255)) + b"\x00"


def gif_of_frames(screen, frames, delay=0):
    """A GIF of a 4-colour screen and frames of (width, height, colour), each at the top left."""
    palette = bytes([0, 0, 0, 200, 60, 60, 60, 160, 80, 70, 90, 220])
    head = b"GIF89a" + struct.pack("<HHBBB", *screen, 0xF1, 0, 0) + palette
    if len(frames) > 1:
        head += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"
    made, body = {}, []
    for width, height, colour in frames:
        if (width, height, colour) not in made:
            made[width, height, colour] = lzw_one_colour(width, height, colour)
        control = b"\x21\xF9\x04\x04" + struct.pack("<H", delay) + b"\x00\x00"
        descriptor = b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0)
        body.append(control + descriptor + b"\x02" + made[width, height, colour])
    return head + b"".join(body) + b"\x3B"


def gif_frames_beyond_screen():
    """A GIF of a 64 x 64 screen and six frames of 16384 x 16384, each of one colour."""
    return gif_of_frames((64, 64), [(16384, 16384, c % 4) for c in range(6)])


def gif_thousand_frames():
    """A GIF of 1,000 frames of 1920 x 1080, each of one colour."""
    return gif_of_frames((1920, 1080), [(1920, 1080, c % 4) for c in range(1000)], delay=4)


def gif_cut_short():
    """A GIF of a 64 x 64 screen and one 16384 x 16384 frame, cut to its first 20 KB."""
    return gif_of_frames((64, 64), [(16384, 16384, 1)])[:20 << 10]


# PNG


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def png_of_empty_chunks(kind):
    out = io.BytesIO()
    photograph_like((64, 40)).save(out, "PNG")
    png = out.getvalue()
    data_at = png.index(b"IDAT") - 4
    return png[:data_at] + chunk(kind, b"") * (FILLED // 12) + png[data_at:]


def png_file(width, height, depth, interlace, rows):
    header = struct.pack(">IIBBBBB", width, height, depth, 2, 0, 0, interlace)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b"")


def png_interlaced(image):
    """The RGB picture as an Adam7-interlaced PNG."""
    width, height = image.size
    channels = [band.tobytes() for band in image.split()]
    rows = bytearray()
    passes = ((0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2), (0, 1, 1, 2))
    for x0, y0, dx, dy in passes:
        if x0 >= width:
            continue
        for y in range(y0, height, dy):
            row = bytearray(3 * len(range(x0, width, dx)))
            for c, channel in enumerate(channels):
                row[c::3] = channel[y * width + x0:(y + 1) * width:dx]
            rows += b"\x00" + row
    return png_file(width, height, 8, 1, bytes(rows))


def png_rgb16(width, height):
    """A 16-bit RGB PNG of smooth gradients: red and blue across, green down (each row filtered Up)."""
    first = bytearray()
    for x in range(width):
        red = x * 65535 // (width - 1)
        first += struct.pack(">HHH", red, 0, 65535 - red)
    rows = bytearray(b"\x00" + first)
    for y in range(1, height):
        green, above = y * 65535 // (height - 1), (y - 1) * 65535 // (height - 1)
        step = bytes([0, 0, ((green >> 8) - (above >> 8)) & 0xFF, (green - above) & 0xFF, 0, 0])
        rows += b"\x02" + step * width
    return png_file(width, height, 16, 0, bytes(rows))


# BMP


def bmp_rle8(width, height):
    """An RLE8 BMP of diagonal colour bands (runs of 30 pixels)."""
    palette = b"".join(bytes([i, 255 - i, (i * 3) & 0xFF, 0]) for i in range(256))
    data = bytearray()
    for y in range(height):  # bottom-up
        x = 0
        while x < width:
            index = (x // 30 + y // 30) % 256
            run = min(30 - x % 30, width - x)
            data += bytes([run, index])
            x += run
        data += b"\x00\x00"
    data[-2:] = b"\x00\x01"
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 2835, 2835, 256, 0)
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset) + info + palette + data


# Ordinary pictures of cameras and editors


def exif_with_thumbnail(size):
    """An APP1 Exif payload: camera make and model, date, pixel size, and a 160 x 120 JPEG thumbnail."""
    thumbnail = jpeg_of(photograph_like((160, 120)), quality=80)
    camera = [(0x010F, ASCII, b"Tapglow Camera\x00"), (0x0110, ASCII, b"TG-1\x00"), (0x0112, SHORT, [1]),
              (0x011A, RATIONAL, [(72, 1)]), (0x011B, RATIONAL, [(72, 1)]), (0x0128, SHORT, [2]), (0x8769, LONG, [0])]
    exif = [(0x9003, ASCII, b"2024:05:01 10:00:00\x00"), (0xA002, LONG, [size[0]]), (0xA003, LONG, [size[1]])]
    thumb = [(0x0103, SHORT, [6]), (0x0201, LONG, [0]), (0x0202, LONG, [len(thumbnail)])]
    first_len = len(tiff_directory(camera, 8))
    exif_at = 8 + first_len
    thumb_at = exif_at + len(tiff_directory(exif, exif_at))
    thumbnail_at = thumb_at + len(tiff_directory(thumb, thumb_at))
    camera[-1] = (0x8769, LONG, [exif_at])
    thumb[1] = (0x0201, LONG, [thumbnail_at])
    tiff = (b"II*\x00" + struct.pack("<I", 8) + tiff_directory(camera, 8, thumb_at) + tiff_directory(exif, exif_at)
            + tiff_directory(thumb, thumb_at) + thumbnail)
    return b"Exif\x00\x00" + tiff


def camera_jpeg(size=(4000, 3000)):
    """A camera-like JPEG: Exif with a thumbnail (APP1) and an sRGB ICC profile (APP2)."""
    profile = ImageCms.ImageCmsProfile(ImageCms.createProfile("sRGB")).tobytes()
    return jpeg_of(photograph_like(size), quality=92, exif=exif_with_thumbnail(size), icc_profile=profile)


def animated_gif(size=(640, 480), frames=10):
    """An animated GIF of frames of the photograph shifted a little each time, 256 colours each."""
    picture = photograph_like((size[0] + 10 * frames, size[1]))
    images = [picture.crop((10 * i, 0, 10 * i + size[0], size[1])).quantize(256) for i in range(frames)]
    out = io.BytesIO()
    images[0].save(out, "GIF", save_all=True, append_images=images[1:], duration=100, loop=0)
    return out.getvalue()


def pil_saved(image, kind, **options):
    out = io.BytesIO()
    image.save(out, kind, **options)
    return out.getvalue()


def main(folder):
    os.makedirs(folder, exist_ok=True)
    wanted = {
        "progressive-4k.jpg": lambda: progressive_jpeg(3840, 2160),
        "progressive-8k.jpg": lambda: progressive_jpeg(7680, 4320),
        "scans-20010-1080.jpg": lambda: first_scan_repeated(progressive_jpeg(1920, 1080), 20000),
        "scans-20010-4k.jpg": lambda: first_scan_repeated(progressive_jpeg(3840, 2160), 20000),
        "fill-127mb.jpg": lambda: b"\xFF\xD8" + b"\xFF" * FILLED,
        "empty-data-127mb.png": lambda: png_of_empty_chunks(b"IDAT"),
        "empty-text-127mb.png": lambda: png_of_empty_chunks(b"tEXt"),
        "blocks-1x1-empty-scan-2048.jpg": lambda: empty_scan_first(
            jpeg_of(Image.new("RGB", (2048, 2048), (90, 140, 200)), quality=90, progressive=True)),
        "blocks-1x1-empty-scan-8-headers-2048.jpg": lambda: empty_scan_eight_headers(2048, 2048),
        "blocks-1x1-sof1-se0-2048.jpg": lambda: sequential_se0(2048, 2048),
        "arithmetic-sof9-baseline-1080.jpg": lambda: with_frame_marker(
            jpeg_of(photograph_like((1920, 1080)), quality=90), 0xC9),
        "arithmetic-sof10-progressive-1080.jpg": lambda: with_frame_marker(progressive_jpeg(1920, 1080), 0xCA),
        "arithmetic-sof9-baseline-8k.jpg": lambda: with_frame_marker(
            jpeg_of(photograph_like((7680, 4320)), quality=90), 0xC9),
        "lse-hides-scans-310-1080.jpg": lambda: lse_hiding_scans(1920, 1080, 300),
        "lse-hides-scans-20010-1080.jpg": lambda: lse_hiding_scans(1920, 1080, 20000),
        "tiff-tile-65536x16384-rgb.tif": lambda: tiff_tile_size_wraps(65536, 16384, 3),
        "tiff-tile-16x67108865-rgb.tif": lambda: tiff_tile_size_wraps(16, (1 << 26) + 1, 3),
        "tiff-tile-wraps-0-rgba.tif": lambda: tiff_tile_size_wraps(65536, 16384, 4),
        "tiff-tile-wraps-64-rgba.tif": lambda: tiff_tile_size_wraps(16, (1 << 26) + 1, 4),
        "tiff-deflate-tile-16384-rgba.tif": tiff_deflated_tile,
        "tiff-samples-byte-16bit-rgba-8192x4096.tif": tiff_samples_as_byte,
        "gif-6-frames-16384-screen-64.gif": gif_frames_beyond_screen,
        "gif-1000-frames-1080.gif": gif_thousand_frames,
        "gif-frame-16384-cut-20kb.gif": gif_cut_short,
        "ordinary-baseline-4k.jpg": lambda: jpeg_of(photograph_like((3840, 2160)), quality=90),
        "ordinary-progressive-4k-444.jpg": lambda: jpeg_of(
            photograph_like((3840, 2160)), quality=95, progressive=True, subsampling=0),
        "ordinary-camera-exif-icc.jpg": camera_jpeg,
        "ordinary-cmyk.jpg": lambda: jpeg_of(photograph_like((1920, 1080)).convert("CMYK"), quality=90),
        "ordinary-interlaced.png": lambda: png_interlaced(photograph_like((1920, 1080))),
        "ordinary-rgb16-4k.png": lambda: png_rgb16(3840, 2160),
        "ordinary-24bit.bmp": lambda: pil_saved(photograph_like((1920, 1080)), "BMP"),
        "ordinary-rle8.bmp": lambda: bmp_rle8(1920, 1080),
        "ordinary-animated-10x640x480.gif": animated_gif,
        "ordinary-strips-deflate.tif": lambda: pil_saved(
            photograph_like((1920, 1080)), "TIFF", compression="tiff_deflate"),
        "ordinary-tiles-256.tif": lambda: tiff_of_tiles(photograph_like((1920, 1080))),
    }
    for name, make in wanted.items():
        path = os.path.join(folder, name)
        if not os.path.exists(path):
            with open(path, "wb") as file:
                file.write(make())


if __name__ == "__main__":
    main(sys.argv[1])
