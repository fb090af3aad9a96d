#!/usr/bin/env python3
"""Writes the icon fixtures of this folder (standard library only).

Every image is a disc on a see-through square with an opaque black top-left
pixel; the disc's colour tells which image a drawing came from. Run from this folder: python3 make_icons.py
"""
import struct
import zlib

# (red, green, blue) of the disc per (side, bits per pixel).
COLOURS = {
    (16, 4): (255, 0, 0),
    (16, 32): (0, 128, 0),
    (32, 8): (0, 0, 255),
    (32, 32): (255, 255, 0),
    (48, 32): (0, 255, 255),
    (256, 32): (255, 0, 255),
}


def inside(side, x, y):
    r = side / 2
    return (x + 0.5 - r) ** 2 + (y + 0.5 - r) ** 2 <= (r - 1) ** 2


def marker(x, y):
    """The top-left pixel is opaque black in every image, so flipped rows show."""
    return (x, y) == (0, 0)


def opaque(side, x, y):
    return inside(side, x, y) or marker(x, y)


def row_bytes(width, bits):
    return (width * bits + 31) // 32 * 4


def pack_bits(values, bits, width):
    """One row of indices or mask bits, most significant first, padded to 4 bytes."""
    out = bytearray(row_bytes(width, bits))
    per_byte = 8 // bits
    for x, v in enumerate(values):
        shift = 8 - bits * (x % per_byte + 1)
        out[x // per_byte] |= v << shift
    return bytes(out)


def bmp_image(side, bits, pixel, mask_bit, palette=None, with_mask=True):
    """pixel(x, y) gives an index (<= 8 bits) or (b, g, r[, a]); rows stored bottom-up."""
    colours = len(palette) if palette else 0
    header = struct.pack('<IiiHHIIiiII', 40, side, side * 2, 1, bits, 0, 0, 0, 0, colours, 0)
    body = bytearray()
    for (r, g, b) in palette or []:
        body += bytes((b, g, r, 0))
    for y in reversed(range(side)):
        if bits <= 8:
            body += pack_bits([pixel(x, y) for x in range(side)], bits, side)
        else:
            row = bytearray()
            for x in range(side):
                row += bytes(pixel(x, y))
            row += bytes(row_bytes(side, bits) - len(row))
            body += row
    if with_mask:
        for y in reversed(range(side)):
            body += pack_bits([mask_bit(x, y) for x in range(side)], 1, side)
    return header + bytes(body)


def png_image(side, rgba):
    raw = bytearray()
    for y in range(side):
        raw.append(0)
        for x in range(side):
            raw += bytes(rgba(x, y))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(bytes(raw), 9)) + chunk(b'IEND', b''))


def ico(images):
    """images: (side, colour count, bits, data) in directory order."""
    out = bytearray(struct.pack('<HHH', 0, 1, len(images)))
    offset = 6 + 16 * len(images)
    for side, colours, bits, data in images:
        out += struct.pack('<BBBBHHII', side % 256, side % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    for image in images:
        out += image[3]
    return bytes(out)


def sizes_icon():
    images = []
    # 4 bits: palette black, white, disc colour. Outside the disc the mask is
    # set over black (see-through), except the bottom-right pixel, which is
    # white over a set mask and so inverts what lies below.
    r, g, b = COLOURS[(16, 4)]
    palette4 = [(0, 0, 0), (255, 255, 255), (r, g, b)]

    def index4(x, y):
        if inside(16, x, y):
            return 2
        return 1 if (x, y) == (15, 15) else 0

    images.append((16, 16, 4, bmp_image(16, 4, index4, lambda x, y: 0 if opaque(16, x, y) else 1, palette4)))
    r, g, b = COLOURS[(16, 32)]
    images.append((16, 0, 32, bmp_image(16, 32, lambda x, y: (b, g, r, 255) if inside(16, x, y) else (0, 0, 0, 255 if marker(x, y) else 0),
                                        lambda x, y: 0 if opaque(16, x, y) else 1)))
    r, g, b = COLOURS[(32, 8)]
    palette8 = [(0, 0, 0)] * 7 + [(r, g, b)]
    images.append((32, 0, 8, bmp_image(32, 8, lambda x, y: 7 if inside(32, x, y) else 0,
                                       lambda x, y: 0 if opaque(32, x, y) else 1, palette8)))
    for side in (32, 48):
        r, g, b = COLOURS[(side, 32)]
        images.append((side, 0, 32, bmp_image(side, 32,
                                              lambda x, y, s=side: (b, g, r, 255) if inside(s, x, y) else (0, 0, 0, 255 if marker(x, y) else 0),
                                              lambda x, y, s=side: 0 if opaque(s, x, y) else 1)))
    r, g, b = COLOURS[(256, 32)]
    images.append((256, 0, 32, png_image(256, lambda x, y: (r, g, b, 255) if inside(256, x, y) else (0, 0, 0, 255 if marker(x, y) else 0))))
    return ico(images)


def masks_icon():
    """Images whose see-through parts come from the AND mask alone."""
    images = []
    # 1 bit, two colours: a white disc with a black outside masked away.
    images.append((8, 2, 1, bmp_image(8, 1, lambda x, y: 1 if inside(8, x, y) else 0,
                                      lambda x, y: 0 if inside(8, x, y) else 1, [(0, 0, 0), (255, 255, 255)])))
    # 24 bits: no alpha at all.
    images.append((8, 0, 24, bmp_image(8, 24, lambda x, y: (0, 0, 255) if inside(8, x, y) else (0, 0, 0),
                                       lambda x, y: 0 if inside(8, x, y) else 1)))
    # 32 bits with every alpha 0: the mask is used instead.
    images.append((8, 0, 32, bmp_image(8, 32, lambda x, y: (255, 0, 0, 0) if inside(8, x, y) else (0, 0, 0, 0),
                                       lambda x, y: 0 if inside(8, x, y) else 1)))
    # 32 bits without any mask rows: alpha alone.
    images.append((8, 0, 32, bmp_image(8, 32, lambda x, y: (0, 255, 0, 255) if inside(8, x, y) else (0, 0, 0, 0),
                                       None, with_mask=False)))
    return ico(images)


if __name__ == '__main__':
    with open('sizes.ico', 'wb') as f:
        f.write(sizes_icon())
    with open('masks.ico', 'wb') as f:
        f.write(masks_icon())
