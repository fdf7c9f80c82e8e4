*Geometry 1.1,GEN,office # tag version, format, zone name
*date Sat Feb  1 10:00:00 2025  # latest file modification
an office with a window in its south wall
*vertex,0.00000,0.00000,0.00000  #   1
*vertex,5.00000,0.00000,0.00000  #   2
*vertex,5.00000,0.00000,3.00000  #   3
*vertex,0.00000,0.00000,3.00000  #   4
*vertex,2.00000,0.00000,abc  #   5
*vertex,3.00000,0.00000,0.50000  #   6
*vertex,3.00000,0.00000,2.50000  #   7
*vertex,2.00000,0.00000,2.50000  #   8
*vertex,5.00000,4.00000,0.00000  #   9
*vertex,5.00000,4.00000,3.00000  #  10
*vertex,0.00000,4.00000,0.00000  #  11
*vertex,0.00000,4.00000,3.00000  #  12
# edges of each surface, anticlockwise seen from outside
*edges,10,1,5,8,7,6,5,1,2,3,4  #   1
*edges,4,5,6,7,8  #   2
*edges,4,2,9,10,3  #   3
*edges,4,9,11,12,10  #   4
*edges,4,11,1,4,12  #   5
*edges,4,4,3,10,12  #   6
*edges,4,1,11,9,2  #   7
# surface attributes
*surf,south_wall,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,000,000  #   1
*surf,window,VERT,south_wall,-,-,dbl_glz,DC_6_12_6,EXTERIOR,000,000  #   2
*surf,east_wall,VERT,-,-,-,partition,OPAQUE,ANOTHER,002,004  #   3
*surf,north_wall,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,000,000  #   4
*surf,west_wall,VERT,-,-,-,extern_wall,OPAQUE,EXTERIOR,000,000  #   5
*surf,ceiling,CEIL,-,-,-,flat_roof,OPAQUE,EXTERIOR,000,000  #   6
*surf,floor,FLOR,-,-,-,grnd_floor,OPAQUE,GROUND,00,01  #   7
*insol,3,0,0,0  # default insolation distribution
*shad_calc,none  # no temporal shading requested
*insol_calc,none  # no insolation requested
*base_list,1,7,    20.00 0  # zone base list
*block_start, 20 20 # geometric blocks
*obs,1.5000,-6.0000,0.0000,4.0000,2.0000,2.5000,0.00,1.00,shed extern_wall  # block   1
*end_block
